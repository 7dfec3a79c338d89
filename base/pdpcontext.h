#pragma once

// One packet data context of the modem (a PDP context or PDN connection,
// identified by its cid): the data call record last reported for it, the
// interface that carries it, and what the daemon attached to it. The daemon
// feeds it the modem's events; the context detects address changes and
// configures the interface through its NetIfController. One thread at a
// time; no locks.

#include <string>
#include <vector>

#include "apnsetting.h"
#include "psdata.h"
#include "rilbase_export.h"

class NetIfController;

class RILBASE_EXPORT PdpContext {
 public:
  explicit PdpContext(int id);
  // The interface is ifPrefix (default "rmnet") followed by ifIndex
  // (default id - 1), cut to 20 characters.
  PdpContext(int id, char const* ifPrefix, int ifIndex);
  ~PdpContext();

  int Init();
  void InitDataCall();
  void Reset();
  void SetState(int state);
  void SetActive(int active);
  // Take ownership; passing the pointer already held keeps it.
  void SetApnSetting(ApnSetting* setting);
  void SetTdSetting(PsTrafficDescriptor* setting);
  void SetHandoverDnses(std::string dnses);
  int SetAddr(DataCall const* dc);
  bool UpdateDataCallInfo(DataCall const* dc);
  bool checkIpv4AddressChanged(DataCall const& old, DataCall const& cur);
  bool checkIpv6AddressChanged(DataCall const& old, DataCall const& cur);

  int OnActivated(DataCall const* dc);
  int OnActivated();
  int OnChanged(DataCall const* dc);
  int OnDeactivated();
  // status is an AddressEvent; an all-zero array names no address of that
  // family.
  int OnUpdated(int status, char (&ipv4)[4], char (&ipv6)[16]);
  // status is a QosEvent.
  int OnUpdateQosInfo(int status, QosSession_t const& session);
  void SetQosSession();
  bool isConnected();
  bool IsAnyValidDataCallIpAddr() const;

  // The modem's address events, as OnUpdated takes them. Not the numbering
  // of NetIfController::IfAddrAction, which swaps 1 and 2.
  enum AddressEvent : int {
    kAddressRemoved = 0,
    kAddressNew = 1,
    kAddressDeprecated = 2,
  };

  // The modem's QoS session events, as OnUpdateQosInfo takes them.
  enum QosEvent : int {
    kQosUndefined = 0,
    kQosAdded = 1,
    kQosModified = 2,
    kQosDeleted = 3,
  };

  static const int kStateNone = 0;
  static const int kStateIdle = 1;
  static const int kStateActivated = 3;
  static const int kIfnameSize = 21;

  int id;
  char ifname[kIfnameSize];
  ApnSetting* apnSetting;
  PsTrafficDescriptor* tdSetting;
  int reserved;  // set to 0, not used here
  int state;
  DataCall dataCall;
  std::vector<DeprecatedAddress> deprecatedAddresses;
  NetIfController* netIf;
  std::string handoverDnses;
  std::vector<QosSession_t> qosSessions;
  int qosSessionCount;
  PdpCtxUtils* utils;

 private:
  PdpContext(const PdpContext&) = delete;
  PdpContext& operator=(const PdpContext&) = delete;
  PdpContext(PdpContext&&) = delete;
  PdpContext& operator=(PdpContext&&) = delete;

  void ResetRecord();
  // Tears the interface down, resets and goes idle.
  void Discard();
};
