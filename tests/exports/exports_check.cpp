// The exported interface, family by family, as the daemon reaches it: this
// program links against the shared library and nothing else of the tree, so
// a class, function or data object that lost its export mark fails the link.
// A member of a class stands for the class (the mark is on the class); free
// functions and data are marked one by one, so each is named here. The same
// source builds against an installed package (tests/install).
//
// The references sit in a function that runs only when asked to: linking is
// the check. Run plainly, the program only reads a few exported values.

#include <cstdio>
#include <cstring>

#include "apnsetting.h"
#include "build.h"
#include "calldata.h"
#include "cdmasmsdata.h"
#include "celldata.h"
#include "datareader.h"
#include "eccinfo.h"
#include "mcctable.h"
#include "netifcontroller.h"
#include "networkdata.h"
#include "networkutils.h"
#include "oemdata.h"
#include "pdpcontext.h"
#include "psdata.h"
#include "psutil.h"
#include "radioconvutils.h"
#include "requestdata.h"
#include "rildata.h"
#include "rillog.h"
#include "rillogcapture.h"
#include "rilproperty.h"
#include "rilversioninfo.h"
#include "satellitedata.h"
#include "securelib.h"
#include "simdata.h"
#include "smsdata.h"
#include "systemproperty.h"
#include "textutils.h"
#include "thread.h"
#include "ts25table.h"
#include "util.h"

namespace {

// XOR into a volatile object is a read and a write that the compiler has to carry out, so whatever
// is folded in here counts as used. The value itself means nothing and is never checked.
volatile unsigned char gSink;

// Folds the bytes of a function, member or data address into the sink, so
// the reference survives any optimisation.
template <typename T>
void Keep(const T& ref) {
  // Copying the bytes works for types that no cast would cover alike: plain pointers, returned
  // values and pointers to member functions, which cannot be converted to an integer and may be
  // larger than an ordinary pointer. The array takes its size from T for that reason.
  unsigned char bytes[sizeof(T)];
  memcpy(bytes, &ref, sizeof(T));
  // Every byte takes part, so no piece of the address can be dropped as unused. With the sink at
  // 0, the bytes 0x12 and 0x34 leave 0x26.
  for (unsigned char b : bytes) gSink = static_cast<unsigned char>(gSink ^ b);
}

// Takes the address of the free operator== for T, a separate symbol for each type compared below.
// A member operator== would not fit the pointer type and would fail to compile.
template <typename T>
void Equality() {
  // Taking an address involves no argument-dependent lookup, so the operators have to be declared
  // by the headers above. An operator== added to this anonymous namespace would hide the global
  // ones and break the instantiations.
  Keep(static_cast<bool (*)(const T&, const T&)>(&operator==));
}

// Constructs and deletes through the base, as the daemon does.
template <typename T>
void Payload() {
  // T has to derive from RequestData and take exactly these three arguments. When the program is
  // run with the flag this really executes, so each constructor also has to cope with a null data
  // pointer.
  RequestData* p = new T(MakeRequestWord(HAL_VERSION_1_6, 1), nullptr, REQ_TYPE_NONE);
  Keep(p->GetRequestWord());
  // Deleting a derived object through RequestData* is defined only while the base destructor is
  // virtual.
  delete p;
}

// Gives Thread something concrete to point at. Thread::Start is only named below, not called
// there, so the empty body is enough.
class Job : public Runnable {
 public:
  void Run() override {}
};

// main calls this behind a test on argv, which cannot be decided at build time, so the body and
// its references stay in the program although a plain run never enters it. Classes are used by
// constructing objects, functions by passing their address to Keep. An overloaded name needs a
// static_cast, because Keep cannot deduce T from a set of overloads.
void ReferenceEverything() {
  // Request payload classes and the payload framework.
  Payload<RequestData>();
  // Each instantiation needs the constructor of its own class, so a new payload class is covered
  // only once it has a line here.
  Payload<IntRequestData>();
  Payload<IntsRequestData>();
  Payload<StringRequestData>();
  Payload<StringsRequestData>();
  Payload<RawRequestData>();
  Payload<ApnSettingsData>();
  Payload<SetupDataCallRequestData>();
  Payload<SetInitialAttachApnRequestData>();
  Payload<SetDataProfileRequestData>();
  Payload<SetDataProfileNtnRequestData>();
  Payload<DeactivateDataCallRequestData>();
  Payload<KeepaliveRequestData>();
  Payload<SetPdnIpAddressRequestData>();
  Payload<DataThrottlingReqData>();
  Payload<SmsMessage>();
  Payload<GsmSmsMessage>();
  Payload<SimSmsMessage>();
  Payload<SmsAcknowledge>();
  Payload<SmsAcknowledgePdu>();
  Payload<SimIoData>();
  Payload<SimAPDU>();
  Payload<SimOpenChannel>();
  Payload<SimOpenChannelWithP2>();
  Payload<SessionInfo>();
  Payload<SimAuthentication>();
  Payload<OemSimAuthRequest>();
  Payload<SimUpdatePbEntry>();
  Payload<CarrierRestrictionsData>();
  Payload<SlotPortMapping>();
  Payload<CarrierInfoForImsiEncryptionData>();
  Payload<VsimOperationData>();
  Payload<VsimOperationDataExt>();
  Payload<CdmaSmsRequestData>();
  Payload<CdmaSmsWriteToRuimRequestData>();
  Payload<CdmaSmsAckRequestData>();
  Payload<BroadcastSmsConfigsRequestData>();
  Payload<CdmaBroadcastSmsConfigsRequestData>();
  Payload<NetworkScanReqData>();
  Payload<SignalStrengthReportingCriteria>();
  Payload<SignalStrengthReportingCriteria_V2_0>();
  Payload<LinkCapacityReportingCriteria>();
  Payload<UiccSubscription>();
  Payload<NetRCData>();
  Payload<SystemSelectionChannelsReqData>();
  Payload<EmergencyNetworkScanTriggerData>();
  Payload<CallDialReqData>();
  Payload<CallEmergencyDialReqData>();
  Payload<CallForwardReqData>();
  Payload<DtmfInfo>();
  Payload<SndMuteReqData>();
  Payload<SatelliteUePositionInfoData>();
  Payload<SendDatagramsData>();
  Payload<SetProvisionServiceData>();
  Payload<SetSatelliteConfigurationData>();
  Payload<SetSatelliteSetPlmnList>();
  Payload<EmbmsSessionData>();
  Payload<NvReadItemRequestData>();
  Payload<NvWriteItemRequestData>();
  Payload<OemRequestData>();
  Payload<OemHookRawRequestData>();
  Payload<OemStringRequestData>();

  // Response containers.
  RilData* responses[] = {new RilData(), new RilDataString("x"), new RilDataStrings(1),
                          new RilDataInts(1), new RilDataRaw()};
  // The array holds base pointers to five different classes, so this loop too depends on a virtual
  // destructor, the one of RilData.
  for (RilData* r : responses) delete r;

  // Reader, text helpers, thread.
  char bytes[4] = {};
  DataReader reader(bytes, sizeof(bytes));
  Keep(reader.parseString());
  Keep(static_cast<int (*)(char const*)>(&TextUtils::ParseInt));
  // The cast has to match the declared signature exactly, return type included: with size_t in
  // place of unsigned int it would not compile where the two types differ.
  Keep(static_cast<unsigned int (*)(char const*)>(&SECURELIB::strlen));
  Job job;
  // The thread is handed a pointer to job. Locals are destroyed in reverse order, so job has to be
  // declared first to outlive it.
  Thread thread(&job);
  Keep(&Thread::Start);

  // Logging.
  Keep(&CRilLog::InitRilLog);
  Keep(&CRilEventLog::InitRilEventLog);
  Keep(&RILVersionInfo::getString);
  Keep(&RilLogCapture::MakeInstance);
  Keep(&rmdirs);

  // Properties.
  Keep(static_cast<int (*)(char const*)>(&SystemProperty::GetInt));
  Keep(&Build::Type);
  RilProperty store;
  store.Put("key", 1);

  // Packet data.
  PdpContext context(1);
  Keep(&PdpContext::Init);
  DataCall record;
  // Copying brings in the copy constructor besides the default one, and the getter is then called
  // on the copy.
  DataCall copy(record);
  Keep(copy.GetIpv4Block());
  Keep(&NetIfController::GetIfSock);
  Keep(&PdpCtxUtils::getInstance);
  Keep(&PsUtil::decodeAMBR);
  PsTrafficDescriptor setting;
  setting.setTdInfo("dnn", "app");
  // The object that comes back belongs to the caller, hence the delete that follows. Deleting a
  // null result would do nothing.
  ApnSetting* apn = ApnSetting::NewInstance("00101", "apn", 1, "", "", "IP", "IP", 0);
  delete apn;
  DeprecatedAddress deprecated(false, DeprecatedAddress::kRecorded, 0, nullptr);
  Keep(deprecated.state);
  RIL_TrafficDescriptor descriptor;
  descriptor.Clear();
  RIL_IpDescriptors ip;
  ip.Clear();
  RIL_DomainDescriptors domain;
  RIL_VerifyDescriptor verify;
  // Neither object has a call made on it here, so its address goes to Keep to count as a use.
  Keep(&domain);
  Keep(&verify);
  Keep(&RadioConvUtils::freeIPAddrInfo);

  // Radio network.
  Keep(&NetworkUtils::getRadioTechnologyString);
  // The parameter list selects the overload that fills a v12 identity from a V1_2 one: the first
  // argument is the output, the const one the source.
  Keep(static_cast<void (*)(RIL_CellIdentityGsm_v12&, const RIL_CellIdentityGsm_V1_2&)>(
      &RadioConvUtils::convertCellIdentityGsm));
  Keep(&ril::util::mcc::decode);
  Keep(&NetworkUtils::getTestRAF);
  Keep(&RadioConvUtils::getNetworkTypeFromRaf);
  PhysicalChannelConfigsData channels;
  PhysicalChannelConfigsData channelsCopy(channels);
  Keep(&channelsCopy);
  Keep(&ril::util::mnc::decode);
  Equality<RIL_CellIdentityOperatorNames>();
  Equality<RIL_OptionalCsgInfo>();
  Equality<RIL_CellIdentityGsm_V1_5>();
  Equality<RIL_CellIdentityWcdma_V1_5>();
  Equality<RIL_CellIdentityTdscdma_V1_5>();
  Equality<RIL_CellIdentityLte_V1_5>();
  Equality<RIL_CellIdentityNr_V1_5>();
  Equality<RIL_CellIdentityCdma_V1_2>();
  Equality<RIL_CellIdentity_V1_5>();
  Equality<RIL_GSM_SignalStrength_v12>();
  Equality<RIL_CDMA_SignalStrength>();
  Equality<RIL_EVDO_SignalStrength>();
  Equality<RIL_LTE_SignalStrength_v8>();
  Equality<RIL_LTE_SignalStrength_V1_6>();
  Equality<RIL_TD_SCDMA_SignalStrength_V1_2>();
  Equality<RIL_WCDMA_SignalStrength_V1_2>();
  Equality<RIL_NR_SignalStrength_V1_4>();
  Equality<RIL_NR_SignalStrength_V1_6>();
  Equality<RIL_SignalStrength_V1_6>();
  Equality<RIL_CellInfoGsm_V1_5>();
  Equality<RIL_CellInfoWcdma_V1_5>();
  Equality<RIL_CellInfoTdscdma_V1_5>();
  Equality<RIL_CellInfoLte_V1_5>();
  Equality<RIL_CellInfoLte_V1_6>();
  Equality<RIL_CellInfoNr_V1_5>();
  Equality<RIL_CellInfoNr_V1_6>();
  Equality<RIL_CellInfoCdma_V1_2>();
  Equality<RIL_CellInfo_V1_5>();
  Equality<RIL_CellInfo_V1_6>();

  // Operator information.
  Keep(&MccTable::GetCountryCodeForMcc);
  MccEntry entry(1, "xx", 2);
  Keep(entry.m_nMcc);
  TS25Record ts25;
  Keep(ts25.IsValid());
  Keep(&TS25TableDatabaseHelper::GetInstance);
  Keep(&TS25Table::MakeInstance);
  Keep(&TS25TableDumpHelper::Dump);

  // Messaging.
  Pdu pdu;
  SmsCenter center;
  PduParser parser(nullptr);
  Keep(&pdu);
  Keep(&center);
  Keep(parser.GetSmsClass());
  unsigned char transport[4] = {};
  // Both streams and the message below work on the same zeroed four-byte array, which is declared
  // before them and so outlives them. Its size, 4, also fits the short that the message
  // constructor is given.
  CBitwiseInputStream bitsIn(transport, sizeof(transport));
  CBitwiseOutputStream bitsOut(transport, sizeof(transport));
  Keep(&bitsIn);
  Keep(&bitsOut);
  CCdmaSmsMessage cdma(transport, static_cast<short>(sizeof(transport)));
  Keep(&CCdmaSmsMessage::ListSubparameters);
  Keep(cdma.GetTransportLayerMsgLength());
  // A null array goes together with a count of 0, which describes an empty list.
  BroadcastSmsConfigs gsmConfigs(nullptr, 0);
  CCdmaBroadcastSmsConfigs cdmaConfigs(nullptr, 0);
  Keep(&gsmConfigs);
  Keep(&cdmaConfigs);
  Keep(&SmsErrorCodeMapper::getMappedRilErrorCode);
  Keep(&SmsErrorCodeMapper::sCmsRilErrorCodeTable);

  // SIM and UICC.
  IsimAuth isim;
  FacilityLock lock;
  StkData stk;
  StkEfidList efids(1);
  Keep(&isim);
  Keep(&lock);
  Keep(&stk);
  Keep(&efids);

  // Voice calls and emergency numbers.
  UusInfo uus;
  CallInfo call;
  CallList calls;
  CallId ids;
  EmergencyNumber number;
  EccInfo ecc;
  Keep(&uus);
  Keep(&call);
  Keep(&calls);
  Keep(&ids);
  Keep(&number);
  Keep(&ecc);

  // Text encodings.
  Keep(static_cast<char* (*)(const char*, unsigned int)>(&ConvertToHexString));
  // The two overloads are separate symbols, so both are named: this one returns a char pointer,
  // the next takes the output buffer and its size from the caller.
  Keep(static_cast<unsigned int (*)(const unsigned char*, unsigned int, char*, unsigned int)>(
      &ConvertToHexString));
  Keep(&HexCharToInt);
  // These two differ only in the last parameter, int* here and int below, so the casts have to
  // spell it out.
  Keep(static_cast<int (*)(char*, char*, int*)>(&ConvertToRaw));
  Keep(static_cast<int (*)(char*, char*, int)>(&ConvertToRaw));
  Keep(&Value2HexString);
  Keep(&HexChar2Value);
  Keep(&HexString2Value);
  Keep(&Base64_Encode);
  Keep(&Base64_Decode);
  Keep(&bcdToString);
  Keep(&bchToString);
  Keep(&PrintBufferDump);
  Keep(&convertAsciiToGsm7bitBasicCharSet);
  Keep(&packing_gsm7bit);
  Keep(&unpacking_gsm7bit);
  Keep(&DecodingUssd);
  Keep(&DecodingNetworkNameFromSIM);
  Keep(&DecodingPbNameFromSIM);
  Keep(&GetSimOperatorNumericGsm);
  Keep(&GetSimOperatorNum);
  Keep(&GetSimOperatorNumericCdma);
  Keep(&GetSimSpn);
  Keep(&IsPlmnMatchedSimPlmn);

  // Exported data.
  Keep(&LOG_VDBG);
  // The address is passed rather than the value: a constant whose value the compiler can see might
  // be folded in and leave no reference to the symbol. It also means that Keep copies just a
  // pointer, however large the table behind it is.
  Keep(&timer);
  Keep(&rs_propname);
  Keep(&NetworkUtils::toePattern);
  Keep(&TS25Record::MCCMNC_CODES_USE_LONG_NAME_IN_TS25);
  Keep(&Gsm7bitDefToUcs2);
  Keep(&Gsm7bitExtToUcs2);
  Keep(&Gsm0338DefMap);
  Keep(&Gsm0338ExtMap);
}

}  // namespace

// A plain run goes straight to the printed values; with the flag, the references are executed
// first and the same values are read afterwards. The exit status depends on the decoded MCC alone,
// while the table entry and the log switch are only printed.
int main(int argc, char** argv) {
  // The count is tested first, since argv[1] is null when no argument is given.
  if (argc > 1 && strcmp(argv[1], "--reference-everything") == 0) ReferenceEverything();
  // Values the library set up while it loaded, read across the boundary.
  printf("%s: MCC 001 is \"%s\", the long-name table starts with %d, vdbg %d\n", argv[0],
         ril::util::mcc::decode(1).c_str(), TS25Record::MCCMNC_CODES_USE_LONG_NAME_IN_TS25[0][0],
         LOG_VDBG ? 1 : 0);
  // The decoded text has to keep its leading zeros: 1 becomes "001", and a bare "1" would end the
  // program with status 1.
  return ril::util::mcc::decode(1) == "001" ? 0 : 1;
}
