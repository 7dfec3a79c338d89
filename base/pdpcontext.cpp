/*
 * Keeps one data call record in step with the events fed to it and configures the interface to
 * match. OnActivated and OnChanged hand a report to UpdateDataCallInfo, which compares it with the
 * held record, replaces that record and answers whether the addresses must be configured again.
 * Init has to run first, because without the controller it makes, address events and reports that
 * bring a new address fail. Address events move replaced addresses into deprecatedAddresses, and
 * QoS events gather in qosSessions until SetQosSession copies them into the record. Deactivation,
 * and a connection check that finds a mismatch, tear the interface down and then reset.
 */
#include "pdpcontext.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstring>
#include <utility>

#include "netifcontroller.h"
#include "psutil.h"
#include "rillog.h"

namespace {

const int kCat = RIL_LOG_CAT_PDP;

// An address event names a deprecated entry when the entry's family's
// given address equals it.
bool MatchesGiven(const DeprecatedAddress& entry, const char (&ipv4)[4], const char (&ipv6)[16]) {
  // The parameters are references to arrays, so sizeof gives 4 and 16 here; with plain pointers it
  // would give the pointer size.
  return entry.isIpv6 ? memcmp(entry.address, ipv6, sizeof(ipv6)) == 0
                      : memcmp(entry.address, ipv4, sizeof(ipv4)) == 0;
}

// The global address became a link-local one with the same interface
// identifier (the low 64 bits, RFC 4291 §2.5.1).
bool GlobalBecameLinkLocal(const char (&held)[16], const char (&reported)[16]) {
  // Held 2001:db8::1:2:3:4 and reported fe80::1:2:3:4 match, since bytes 8 to 15 are equal. A
  // link-local address already held never counts as lost.
  return !PdpCtxUtils::IsLinkLocalIpv6(held) && PdpCtxUtils::IsLinkLocalIpv6(reported) &&
         memcmp(held + 8, reported + 8, 8) == 0;
}

// A report for an activated context that would replace its global IPv6
// address by the link-local form of it: the global address stays.
bool KeepsGlobalAddress(const DataCall& held, const DataCall& reported, int state) {
  const bool activeOnBothSides =
      state == PdpContext::kStateActivated && held.active != 0 && reported.active != 0;
  const bool ipv6OnBothSides = held.ipv6Valid == 1 && reported.ipv6Valid == 1;
  return activeOnBothSides && ipv6OnBothSides &&
         GlobalBecameLinkLocal(held.ipv6Addr, reported.ipv6Addr);
}

}  // namespace

PdpContext::PdpContext(int id) : PdpContext(id, nullptr, -1) {}

// An id below 1 leaves the member id at 0 and ifname empty, and Init then refuses the context. The
// state stays kStateNone until Init runs.
PdpContext::PdpContext(int id, char const* ifPrefix, int ifIndex)
    : id(0),
      apnSetting(nullptr),
      tdSetting(nullptr),
      reserved(0),
      state(kStateNone),
      netIf(nullptr),
      qosSessionCount(0),
      utils(PdpCtxUtils::getInstance()) {
  dataCall.suggestedRetryTime = -1;
  memset(ifname, 0, sizeof(ifname));
  if (id >= 1) {
    this->id = id;
    const char* prefix = (ifPrefix != nullptr && ifPrefix[0] != '\0') ? ifPrefix : "rmnet";
    // Index 0 is a real choice, so a negative value selects the default: id 3 without prefix and
    // index gives "rmnet2".
    int index = ifIndex >= 0 ? ifIndex : id - 1;
    snprintf(ifname, sizeof(ifname), "%s%d", prefix, index);
  }
  PsUtil::InitQoSession(qosSessions, qosSessionCount);
}

// The context owns both settings and the controller. netIf is still null when Init never got as
// far as making it, and deleting null does nothing.
PdpContext::~PdpContext() {
  delete apnSetting;
  delete tdSetting;
  delete netIf;
  apnSetting = nullptr;
  tdSetting = nullptr;
  netIf = nullptr;
}

// Returns 1 on success and otherwise the id itself, which is then below 1. Calling it again puts
// the state back to idle but leaves the record alone.
int PdpContext::Init() {
  if (id < 1) return id;
  // A second Init keeps the controller it made the first time.
  if (netIf == nullptr) netIf = new NetIfController(this);
  state = kStateIdle;
  return 1;
}

// Also sets the cid to 0, so SetAddr refuses a record with another cid until an update has stored
// one. The retry time becomes 0 here, against -1 in ResetRecord.
void PdpContext::InitDataCall() {
  // Plain fields to zero and no QoS sessions; the descriptors are cleared in
  // place, which keeps their DNN, OS app id and tag.
  DataCall blank;
  blank.suggestedRetryTime = 0;
  for (int i = 0; i < DataCall::kTrafficDescriptors; i++) {
    blank.trafficDescriptors[i] = dataCall.trafficDescriptors[i];
    blank.trafficDescriptors[i].Clear();
  }
  dataCall = std::move(blank);
}

// Unlike InitDataCall, this replaces the traffic descriptors with new ones, so nothing of the
// earlier DNN or OS app id is carried over.
void PdpContext::ResetRecord() {
  dataCall = DataCall();
  dataCall.suggestedRetryTime = -1;
}

// Forgets the call but does not touch the interface, so callers that end a call run TearDown
// before it. The APN and descriptor settings and the handover DNS text survive.
void PdpContext::Reset() {
  state = kStateIdle;
  ResetRecord();
  PsUtil::InitQoSession(qosSessions, qosSessionCount);
  deprecatedAddresses.clear();
}

// Values outside 0 to 5 are ignored and the state stays as it was.
void PdpContext::SetState(int newState) {
  if (newState >= 0 && newState <= 5) state = newState;
}

// Changes the record and not the interface. Setting PDP_INACTIVE on an activated context makes the
// next isConnected call discard it.
void PdpContext::SetActive(int active) {
  if (active >= PDP_INACTIVE && active <= ACTIVE_AND_LINKUP) dataCall.active = active;
}

// Passing null frees the held setting. Reset does not touch it, so a setting outlives a
// deactivation.
void PdpContext::SetApnSetting(ApnSetting* setting) {
  if (setting == apnSetting) return;
  delete apnSetting;
  apnSetting = setting;
}

void PdpContext::SetTdSetting(PsTrafficDescriptor* setting) {
  if (setting == tdSetting) return;
  delete tdSetting;
  tdSetting = setting;
}

void PdpContext::SetHandoverDnses(std::string dnses) {
  // Logged before the move, because a moved-from string has no dependable content.
  RIL_LOGC(kCat, RIL_LOG_INFO, "dnses:%s", dnses.c_str());
  handoverDnses = std::move(dnses);
}

// Compares with the cid in the record and not with the context's id, so the record must already
// carry the cid.
int PdpContext::SetAddr(DataCall const* dc) {
  if (dc == nullptr || dataCall.cid != dc->cid) {
    RIL_LOGC(kCat, RIL_LOG_ERROR, "PdpContext cid in't matched");
    return -1;
  }
  if (dc->ipv4Valid == 1) {
    dataCall.ipv4Valid = 1;
    memcpy(dataCall.ipv4Addr, dc->ipv4Addr, sizeof(dataCall.ipv4Addr));
  }
  if (dc->ipv6Valid == 1) memcpy(dataCall.ipv6Addr, dc->ipv6Addr, sizeof(dataCall.ipv6Addr));
  // The interface has not been touched here; OnActivated and OnChanged raise this to
  // ACTIVE_AND_LINKUP after the controller reports success.
  dataCall.active = ACTIVE_AND_LINKDOWN;
  return 0;
}

bool PdpContext::checkIpv4AddressChanged(DataCall const& old, DataCall const& cur) {
  if (old.ipv4Valid == 1) {
    return cur.ipv4Valid != 0 && memcmp(old.ipv4Addr, cur.ipv4Addr, sizeof(old.ipv4Addr)) != 0;
  }
  return cur.ipv4Valid != 0;
}

bool PdpContext::checkIpv6AddressChanged(DataCall const& old, DataCall const& cur) {
  if (old.ipv6Valid == 1) {
    return cur.ipv6Valid != 0 && memcmp(old.ipv6Addr, cur.ipv6Addr, sizeof(old.ipv6Addr)) != 0;
  }
  return cur.ipv6Valid != 0;
}

// Stores the report and returns true when the caller has to configure the interface. Both
// comparisons must run before the record is overwritten, or they would compare the report with
// itself.
bool PdpContext::UpdateDataCallInfo(DataCall const* dc) {
  if (dc == nullptr || dc->cid != id) return false;
  // Saved now because the copy below overwrites it and the log still needs it.
  const int oldActive = dataCall.active;
  const bool wasIdle = dataCall.active == 0 || dc->active == 0;
  const bool self = dc == &dataCall;  // OnActivated() hands in the held record
  bool v4Changed, v6Changed;

  if (KeepsGlobalAddress(dataCall, *dc, state)) {
    RIL_LOGC(kCat, RIL_LOG_INFO,
             "Deprecated! IPV6 has network prefix, so keep global address, cid=%d", dataCall.cid);
    // The block holds the IPv6 DNS, aux and P-CSCF entries too, so these also stay as held while
    // the rest of the record comes from the report.
    DataCallIpv6Block saved = dataCall.GetIpv6Block();
    PsUtil::InitQoSession(dataCall.qosSessions, dataCall.qosSessionCount);
    dataCall = *dc;
    dataCall.SetIpv6Block(saved);
    v4Changed = false;
    // The restored block has ipv6Valid 1, so this makes the function return true and the caller
    // configures the interface again with the kept address.
    v6Changed = true;
  } else {
    v4Changed = checkIpv4AddressChanged(dataCall, *dc);
    v6Changed = checkIpv6AddressChanged(dataCall, *dc);
    if (!self) {
      // Clearing the held QoS list first would empty the source too when
      // they are the same record.
      PsUtil::InitQoSession(dataCall.qosSessions, dataCall.qosSessionCount);
      dataCall = *dc;
    }
  }

  if (!wasIdle && dc->active != 0) {
    RIL_LOGC(kCat, RIL_LOG_INFO, "Sync up ACTIVE or DORMANT, cid=%d, new active=%d, old active=%d",
             dc->cid, dc->active, oldActive);
    dataCall.active = dc->active;
  }
  return (v4Changed && dataCall.ipv4Valid != 0) || (v6Changed && dataCall.ipv6Valid != 0);
}

// Returns -1 for a report that is inactive or carries another cid, and when the interface cannot
// be brought up. The state moves to activated only at the end, so a failure leaves it as it was.
int PdpContext::OnActivated(DataCall const* dc) {
  if (dc == nullptr || dc->active == 0 || dc->cid != id) return -1;
  // A record held with active 0 has no configured interface (a failed
  // BringUp, or the daemon's SetActive(0)); the same record again must
  // configure it rather than report success with nothing set.
  const bool unconfigured = dataCall.active == PDP_INACTIVE && dataCall.cid == dc->cid;
  // Has to follow the line above, since the update overwrites the held active value that
  // `unconfigured` is read from.
  const bool changed = UpdateDataCallInfo(dc);
  if (changed || (unconfigured && IsAnyValidDataCallIpAddr())) {
    if (netIf == nullptr || !netIf->BringUp()) {
      // Marks the record as unconfigured, so the same report sent again gets another BringUp
      // although its addresses no longer differ.
      dataCall.active = PDP_INACTIVE;
      return -1;
    }
    RIL_LOGC(kCat, RIL_LOG_INFO, "Set DataCall(cid=%d) Active State to ACTIVE_AND_LINKUP(%d)",
             dc->cid, ACTIVE_AND_LINKUP);
    dataCall.active = ACTIVE_AND_LINKUP;
  }
  if (dataCall.ipv6Valid == 1 && PdpCtxUtils::IsLinkLocalIpv6(dataCall.ipv6Addr)) {
    RIL_LOGC(kCat, RIL_LOG_INFO,
             "Ipv6 Link-Local Address is detected. DataService may not work correctly.(cid : %d)",
             dataCall.cid);
  }
  state = kStateActivated;
  return 0;
}

// Compared with itself the record shows no address change, and the guard demands a nonzero active
// value. With valid flags of 0 or 1 this therefore moves the state to activated without calling
// BringUp.
int PdpContext::OnActivated() { return OnActivated(&dataCall); }

// Needs a call that is active on both sides. Without an address change the record is still updated
// and 0 returned. When ChangeAddress fails, the record already holds the new report.
int PdpContext::OnChanged(DataCall const* dc) {
  if (dc == nullptr || dc->active == 0 || dataCall.active == 0 || dc->cid != id) return -1;
  if (!UpdateDataCallInfo(dc)) return 0;
  if (netIf == nullptr || !netIf->ChangeAddress()) return -1;
  RIL_LOGC(kCat, RIL_LOG_INFO, "Set DataCall(cid=%d) Active State to ACTIVE_AND_LINKUP(%d)",
           dc->cid, ACTIVE_AND_LINKUP);
  dataCall.active = ACTIVE_AND_LINKUP;
  return 0;
}

int PdpContext::OnDeactivated() {
  // The interface is cleared whatever the record says about activity: the
  // daemon may have set it inactive first.
  if (netIf != nullptr) netIf->TearDown(true);
  Reset();
  state = kStateIdle;
  return 0;
}

// Returns -1 just for a missing controller; an unknown status is logged and still gives 0.
int PdpContext::OnUpdated(int status, char (&ipv4)[4], char (&ipv6)[16]) {
  if (netIf == nullptr) {
    RIL_LOGC(kCat, RIL_LOG_ERROR, "Unexpected: NetIfController is not initialized");
    return -1;
  }
  const bool has4 = !utils->IsNullIpAddr(ipv4, sizeof(ipv4));
  const bool has6 = !utils->IsNullIpAddr(ipv6, sizeof(ipv6));
  switch (status) {
    case kAddressNew:  // replaces the held one
      if (dataCall.ipv4Valid == 1 && has4) {
        deprecatedAddresses.emplace_back(false, DeprecatedAddress::kRecorded,
                                         DeprecatedAddress::kInfiniteLifetime, dataCall.ipv4Addr);
        memcpy(dataCall.ipv4Addr, ipv4, sizeof(ipv4));
        netIf->UpdateIfAddr(NetIfController::kIfAddrAddPermanent, AF_INET, dataCall.ipv4Addr,
                            DeprecatedAddress::kInfiniteLifetime);
      }
      if (dataCall.ipv6Valid == 1 && has6) {
        deprecatedAddresses.emplace_back(true, DeprecatedAddress::kRecorded,
                                         DeprecatedAddress::kInfiniteLifetime, dataCall.ipv6Addr);
        memcpy(dataCall.ipv6Addr, ipv6, sizeof(ipv6));
        netIf->UpdateIfAddr(NetIfController::kIfAddrAddPermanent, AF_INET6, dataCall.ipv6Addr,
                            DeprecatedAddress::kInfiniteLifetime);
      }
      break;
    case kAddressDeprecated: {  // the address it names, held or recorded
      bool named4 = has4 && dataCall.ipv4Valid == 1 && memcmp(dataCall.ipv4Addr, ipv4, 4) == 0;
      bool named6 = has6 && dataCall.ipv6Valid == 1 && memcmp(dataCall.ipv6Addr, ipv6, 16) == 0;
      for (DeprecatedAddress& entry : deprecatedAddresses) {
        // An all-zero array names no address, not an all-zero entry.
        if (!(entry.isIpv6 ? has6 : has4) || !MatchesGiven(entry, ipv4, ipv6)) continue;
        (entry.isIpv6 ? named6 : named4) = true;
        // The entry stays in the list after this, so that a later removal event can still find it.
        entry.state = DeprecatedAddress::kApplied;
        entry.lifetime = 0;
      }
      // Once per address, however many entries name it.
      if (named4) netIf->UpdateIfAddr(NetIfController::kIfAddrDeprecate, AF_INET, ipv4, 0);
      if (named6) netIf->UpdateIfAddr(NetIfController::kIfAddrDeprecate, AF_INET6, ipv6, 0);
      break;
    }
    case kAddressRemoved:
      for (auto it = deprecatedAddresses.begin(); it != deprecatedAddresses.end();) {
        if (!MatchesGiven(*it, ipv4, ipv6)) {
          ++it;
          continue;
        }
        // Runs before the erase because it->address lies inside the entry.
        netIf->UpdateIfAddr(NetIfController::kIfAddrRemove, it->isIpv6 ? AF_INET6 : AF_INET,
                            it->address, 0);
        it = deprecatedAddresses.erase(it);
      }
      if (dataCall.ipv4Valid == 1 && memcmp(dataCall.ipv4Addr, ipv4, 4) == 0) {
        netIf->UpdateIfAddr(NetIfController::kIfAddrRemove, AF_INET, ipv4, 0);
      }
      if (dataCall.ipv6Valid == 1 && memcmp(dataCall.ipv6Addr, ipv6, 16) == 0) {
        netIf->UpdateIfAddr(NetIfController::kIfAddrRemove, AF_INET6, ipv6, 0);
      }
      break;
    default:
      RIL_LOGC(kCat, RIL_LOG_ERROR, "Status of IP ADDR is not valid: %d", status);
      break;
  }
  return 0;
}

// Works on the context's own list, not on the one in the record. Adding an id twice gives -1,
// while modifying or deleting an unknown id is ignored with 0.
int PdpContext::OnUpdateQosInfo(int status, QosSession_t const& session) {
  if (session.qosSessionId == -1) return -1;
  RIL_LOGC(kCat, RIL_LOG_INFO, "status : %d, qosSessionId : %d ", status, session.qosSessionId);
  auto held = qosSessions.begin();
  while (held != qosSessions.end() && held->qosSessionId != session.qosSessionId) ++held;
  switch (status) {
    case kQosUndefined:
      RIL_LOGC(kCat, RIL_LOG_INFO, "QOS_UNDEFINED");
      return 0;
    case kQosAdded:
      if (held != qosSessions.end()) {
        RIL_LOGC(kCat, RIL_LOG_INFO, "Same qosSessionId is already added.");
        return -1;
      }
      qosSessions.push_back(session);
      qosSessionCount++;
      return 0;
    case kQosModified:
      if (held != qosSessions.end()) *held = session;
      return 0;
    case kQosDeleted:
      if (held != qosSessions.end()) {
        qosSessions.erase(held);
        qosSessionCount--;
      }
      return 0;
    default:
      return 0;
  }
}

// A later UpdateDataCallInfo with a new report replaces this list in the record again.
void PdpContext::SetQosSession() {
  dataCall.qosSessions = qosSessions;
  dataCall.qosSessionCount = qosSessionCount;
}

bool PdpContext::IsAnyValidDataCallIpAddr() const {
  return (dataCall.ipv4Valid == 1 && !utils->IsNullIpAddr(dataCall.ipv4Addr, 4)) ||
         (dataCall.ipv6Valid == 1 && !utils->IsNullIpAddr(dataCall.ipv6Addr, 16));
}

void PdpContext::Discard() {
  // Whatever `active` says: a context found in a mismatched state still has
  // the old addresses on an interface that is up.
  if (netIf != nullptr) netIf->TearDown(true);
  Reset();
  state = kStateIdle;
}

// More than a query: an activated context that is inactive or has no usable address is torn down
// and reset here. A context in another state returns false and is left alone.
bool PdpContext::isConnected() {
  if (state == kStateActivated && dataCall.active == PDP_INACTIVE) {
    RIL_LOGC(kCat, RIL_LOG_WARNING, "pdp state mismatch is detected cid:%d", id);
    Discard();
    return false;
  }
  if (state != kStateActivated) return false;
  if (IsAnyValidDataCallIpAddr()) return true;
  RIL_LOGC(kCat, RIL_LOG_WARNING, "cid:%d address is invalid(%d,%d), discard context", id,
           dataCall.ipv4Valid, dataCall.ipv6Valid);
  // Printed before Discard, which empties the record.
  PsUtil::PrintAddressInfo(&dataCall);
  Discard();
  return false;
}
