/*
 * Runs one request payload through construct, encode, field checks, copy, clone and delete, and
 * reduces the result to an Outcome. AllKinds builds the shared list of kinds on first use, and
 * RunRequest drives a Kind from it through its virtual methods. Differences gather in a Checker
 * local to each call.
 */
#include "request_kinds.h"

#include <cstring>

#include "kind_def.h"
#include "requestdata.h"

namespace soak {

void Checker::Str(const char* got, const char* want, const char* field) {
  if (got == nullptr || want == nullptr) {
    if (got != want) Fail(field);
  } else if (strcmp(got, want) != 0) {
    Fail(field);
  }
}

void Checker::Mem(const void* got, const void* want, size_t n, const char* field) {
  if (memcmp(got, want, n) != 0) Fail(field);
}

Kind::Kind(std::string name, std::vector<int> hals, int request)
    : name_(std::move(name)), hals_(std::move(hals)) {
  // Variants wrap around the HAL list: with two codes, variants 0, 1 and 2 use the first, second
  // and first. The list must not be empty, because hal() takes a remainder by its size.
  for (int v = 0; v < kVariants; v++) words_[v] = MakeRequestWord(hal(v), request);
}

int Kind::Encode(RequestData* request, Payload& payload) const {
  return request->encode(payload.data, payload.length);
}

std::vector<std::unique_ptr<Kind>>* gKinds = nullptr;
int gNextRequest = 1;

namespace {

const char* HalName(int hal) {
  switch (hal) {
    case 0x10:
      return "1.0";
    case 0x14:
      return "1.4";
    case 0x15:
      return "1.5";
    case 0x16:
      return "1.6";
    case 0x20:
      return "2.0";
    case 0x21:
      return "2.1";
    case 0x22:
      return "2.2";
  }
  return "?";
}
}  // namespace

std::string At(const char* cls, const std::vector<int>& hals) {
  std::string name = std::string(cls) + "@";
  for (size_t i = 0; i < hals.size(); i++) name += (i ? "/" : "") + std::string(HalName(hals[i]));
  return name;
}

const std::vector<std::unique_ptr<Kind>>& AllKinds() {
  // The static initializer runs once even when threads race here. The list is never freed, so
  // references to it stay valid through exit.
  static const std::vector<std::unique_ptr<Kind>>* kinds = [] {
    auto* all = new std::vector<std::unique_ptr<Kind>>();
    gKinds = all;
    AddGeneric();
    AddSetupDataCall();
    AddInitialAttach();
    AddSetDataProfile();
    AddOtherData();
    AddNetwork();
    AddSms();
    AddSim();
    AddCalls();
    AddSatellite();
    AddOem();
    // gKinds is set only while the Add functions run.
    gKinds = nullptr;
    return all;
  }();
  return *kinds;
}

Outcome RunRequest(const Kind& kind, int variant, Path path, Payload& payload) {
  Outcome out;
  RequestData* request = kind.Make(variant);
  const int rc = kind.Encode(request, payload);
  const bool ok = kind.Succeeded(rc);
  if (path == kValid) {
    if (!ok) {
      out.encodeFailed = true;
    } else {
      Checker c;
      kind.Check(*request, variant, false, c);
      // The copies must stand on their own: read again after their source
      // is gone.
      RequestData* copy = kind.Copy(*request);
      RequestData* clone = request->Clone();
      kind.Release(request);
      delete request;
      request = nullptr;
      // A null clone counts as a mismatch, while a null copy just means the kind has none.
      if (clone == nullptr) {
        c.Fail("Clone");
      } else {
        kind.Check(*clone, variant, true, c);
        kind.Release(clone);
        delete clone;
      }
      if (copy != nullptr) {
        kind.CheckCopy(*copy, variant, c);
        kind.Release(copy);
        delete copy;
      }
      out.mismatches = c.count();
      // This pointer outlives the Checker, so field names must be literals or live as long.
      out.field = c.first();
    }
  } else if (ok && kind.Expected(path) == kReject) {
    out.malformedAccepted = true;
  }
  // Still set when a valid payload was refused or the path was malformed.
  if (request != nullptr) {
    kind.Release(request);
    delete request;
  }
  return out;
}

}  // namespace soak
