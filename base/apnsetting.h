#pragma once

// One access point name setting, and the payload of the carrier APN-edit AT
// command.

#include <map>
#include <string>

#include "requestdata.h"
#include "rilbase_export.h"

// The daemon's carrier identifiers; only the carrier whose default PDN
// needs a P-CSCF is looked at here.
enum KalRilCarrierId : int {
  KAL_RIL_CARRIER_ID_NONE = 0,
  KAL_RIL_CARRIER_ID_PCSCF_ON_DEFAULT_PDN = 1,
};

// APN type bits, in the order their names are listed.
enum ApnTypeBit : int {
  APN_TYPE_DEFAULT = 0x1,
  APN_TYPE_MMS = 0x2,
  APN_TYPE_SUPL = 0x4,
  APN_TYPE_DUN = 0x8,
  APN_TYPE_HIPRI = 0x10,
  APN_TYPE_FOTA = 0x20,
  APN_TYPE_IMS = 0x40,
  APN_TYPE_CBS = 0x80,
  APN_TYPE_IA = 0x100,
  APN_TYPE_EMERGENCY = 0x200,
  APN_TYPE_MCX = 0x400,
  APN_TYPE_XCAP = 0x800,
  APN_TYPE_VSIM = 0x1000,
  APN_TYPE_BIP = 0x2000,
  APN_TYPE_ENTERPRISE = 0x4000,
};

class RILBASE_EXPORT ApnSetting {
 public:
  ApnSetting();
  virtual ~ApnSetting();

  // A new setting owned by the caller. Texts are cut to their fields; an
  // unknown protocol text becomes "IP", an authType outside 0..3 becomes 0.
  static ApnSetting* NewInstance(char const* numeric, char const* apn, int typesBitmask,
                                 char const* username, char const* password, char const* protocol,
                                 char const* roamingProtocol, int authType);
  ApnSetting* Clone() const;
  // Compares protocol, apn, authType, username, password and
  // roamingProtocol; numeric, the types and _id do not count.
  bool Equals(ApnSetting* other) const;

  // Keeps bits 0 to 9 only (0x3ff) and renders types from them.
  void SetSupportedTypesBitmask(int mask);
  bool CanHandleType(int type);
  bool IsImsOrEmergencyHandled();
  bool isPcscfRequiredForDefaultPDN();
  bool isPcscfRequiredForDefaultPDN(KalRilCarrierId id);

  // The canonical static protocol text ("IP", "IPV6", "IPV4V6", "NON-IP")
  // of src, matched without regard to case; anything else is "IP".
  static void SetProtocol(char const*& dst, char const*& src);
  void UpdateProtocol(char const* text);

  // Never contains the password.
  std::string ToString() const;

  static const int kTypesMask = 0x3ff;

  int _id;
  char numeric[7];
  char apn[101];
  char types[101];
  char username[50];
  char password[50];
  char const* protocol;  // static text, never owned
  int authType;
  char const* roamingProtocol;  // static text, never owned
  int supportedTypesBitmask;

 protected:
  ApnSetting(const ApnSetting&) = default;
  ApnSetting& operator=(const ApnSetting&) = default;
};

// The APN-edit command "AT+VZWAPNE": the query form "AT+VZWAPNE?", the set
// form "AT+VZWAPNE=" with up to seven comma-separated fields, and the plain
// form. The command text need not be NUL-terminated; datalen bounds it.
class RILBASE_EXPORT ApnSettingsData : public RequestData {
 public:
  enum { REQ_QUERY = 0, REQ_SET = 1, REQ_PLAIN = 2 };

  ApnSettingsData(int reqWord, void* token, ReqType type);

  // A set command whose fields hold a control character is refused (-1)
  // and changes nothing.
  int encode(char* data, unsigned int datalen) override;
  // The header, the form and the field values.
  RequestData* Clone() const override;

  int GetReqType() { return reqType & 0xff; }
  void SetReqType(int type) { reqType = type; }
  // The value stored under name; an empty text (and an empty entry under
  // that name) when there is none. Null gives the empty text.
  std::string GetApnValues(char* name);
  // Logs the command up to its line end, with CR and LF made visible, in
  // lines of at most 2047 characters; any other text only by its length.
  void ToString(char* data, unsigned int datalen);

  // Field names of the set form, by position.
  static const char* const kFieldNames[7];
  static const int kFieldCount = 7;
  // Longest field value kept; longer ones are cut.
  static const size_t kMaxValueLength = 2047;

  int reqType;
  std::map<std::string, std::string> values;

 private:
  // The fields of a set command into fields; -1, or the index of the first
  // field holding a control character (the command is then refused).
  static int CollectSetFields(const char* data, unsigned int datalen,
                              std::map<std::string, std::string>* fields);
};
