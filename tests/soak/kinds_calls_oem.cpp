// The voice call, satellite, eMBMS, NV item and OEM payloads.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calldata.h"
#include "kind_def.h"
#include "oemdata.h"
#include "satellitedata.h"
#include "wire.h"

namespace soak {

// ---- voice calls

void AddCalls() {
  // Variant 1 is the 16-byte form with the extra word.
  Add<CallDialReqData>(
      "CallDialReqData", {0x16},
      [](int v, Path path, Builder& b) {
        // The block names 200 bytes while the check wants a length of 128, so each valid request
        // meets the limit from above. A copy that trusted the stated length would not pass.
        auto* uus = b.Obj<wire::UusInfo>();
        *uus = {1, 4, 200, b.Array<char>(200)};  // 128 bytes are kept
        for (int i = 0; i < 200; i++) uus->data[i] = static_cast<char>(i + v);
        // The address is 100 equal digits, '1' for variant 0, and the check expects 82 of them, so
        // this limit is exceeded as well. The 77 lies behind the base structure, outside d.dial.
        wire::DialExtra d = {{b.Str(std::string(100, static_cast<char>('1' + v))), 1 + v, uus}, 77};
        // Variant 0 states the size of the base structure alone. The 77 then lies past the stated
        // length, and the check wants m_nExtra to be 0: the extra word may be taken only when the
        // length covers it.
        b.Top(&d, v ? sizeof(d) : sizeof(d.dial));
        if (path == kShort) b.Length(0);
        // One pointer covers the address and nothing else. The value 1 + v and the pointer to the
        // user-to-user block fall outside the stated length.
        if (path == kLying) b.Top(&d, sizeof(char*));
      },
      [](const CallDialReqData& o, int v, bool, Checker& c) {
        c.Str(o.m_szAddress, std::string(82, static_cast<char>('1' + v)).c_str(), "m_szAddress");
        c.Eq(o.m_nClir, 1 + v, "m_nClir");
        c.Eq(static_cast<int>(o.m_uusInfo.m_eType), 1, "m_uusInfo.m_eType");
        c.Eq(static_cast<int>(o.m_uusInfo.m_eDcs), 4, "m_uusInfo.m_eDcs");
        c.Eq(o.m_uusInfo.m_nLength, 128, "m_uusInfo.m_nLength");
        // The expected bytes follow the same i + v rule as the builder, so the first 128 of the
        // 200 must have been kept, in order.
        char data[128];
        for (int i = 0; i < 128; i++) data[i] = static_cast<char>(i + v);
        c.Mem(o.m_uusInfo.m_data, data, 128, "m_uusInfo.m_data");
        c.Eq(o.m_nExtra, v ? 77 : 0, "m_nExtra");
      })
      ->Expects(kReject, kEither);

  Add<CallEmergencyDialReqData>(
      "CallEmergencyDialReqData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::EmergencyDial e = {};
        // V appends the number to the text, so variant 0 dials "112" and variant 1 "113". There is
        // no user-to-user block here, and the check wants a length of 0 for the null pointer.
        e.dial = {b.Str(V("11", 2 + v)), 0, nullptr};
        e.categories = 1 + v;
        // The pointer array comes from the builder and not from the stack: e holds only its
        // address, and a local array would be gone once this function returns.
        char** urns = b.Array<char*>(1);
        urns[0] = b.Str("urn:service:sos");
        e.urns = urns;
        e.urnsCount = 1;
        e.routing = 2 - v;
        e.flag1 = true;
        e.flag2 = v == 0;
        // One byte less than the structure is the largest length that is still too short, so the
        // size bound is tested exactly.
        b.Top(&e, path == kShort ? sizeof(e) - 1 : sizeof(e));
        if (path == kLying) b.Length(0);
      },
      [](const CallEmergencyDialReqData& o, int v, bool, Checker& c) {
        c.Str(o.m_szAddress, V("11", 2 + v).c_str(), "m_szAddress");
        c.Eq(o.m_nClir, 0, "m_nClir");
        c.Eq(o.m_uusInfo.m_nLength, 0, "m_uusInfo.m_nLength");
        c.Eq(o.m_nExtra, 0, "m_nExtra");
        c.Eq(o.m_nCategories, 1 + v, "m_nCategories");
        c.Eq(o.m_nRouting, 2 - v, "m_nRouting");
        c.Eq(o.m_bFlag2, v == 0, "m_bFlag2");
      });

  Add<CallForwardReqData>(
      "CallForwardReqData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::CallForward f = {3, v, 1, 145, b.Str(V("+4915112345", v)), 20 + v};
        // Sixteen bytes end after the four leading ints. The number pointer and the time behind it
        // are cut off.
        b.Top(&f, path == kShort ? 16 : sizeof(f));
        if (path == kLying) b.Length(0);
      },
      [](const CallForwardReqData& o, int v, bool, Checker& c) {
        c.Eq(o.m_nStatus, 3, "m_nStatus");
        c.Eq(o.m_nReason, v, "m_nReason");
        c.Eq(o.m_nServiceClass, 1, "m_nServiceClass");
        c.Eq(o.m_nToa, 145, "m_nToa");
        c.Str(o.m_szNumber, V("+4915112345", v).c_str(), "m_szNumber");
        c.Eq(o.m_nTimeSeconds, 20 + v, "m_nTimeSeconds");
      })
      ->Expects(kEither, kEither);

  // Tones come with the constructor; encode of the base takes nothing.
  Add<DtmfInfo>(
      "DtmfInfo", {0x16}, [](int, Path, Builder& b) { b.Top("", 1); },
      [](const DtmfInfo& o, int v, bool, Checker& c) {
        // The one-byte payload of the builder has no part in this: the text compared here comes
        // from the table in the maker below.
        c.Str(o.m_szDtmf, V("12#*", v).c_str(), "m_szDtmf");
      })
      ->Maker([](int word, void* token, int v) {
        // The tones as the daemon has them, not made for each request.
        static const char* const kTones[kVariants] = {"12#*0", "12#*1", "12#*2"};
        // The remainder keeps the index inside the table for any v from 0 up. The table is static,
        // so the pointer stays valid even for a request that outlives this call.
        return new DtmfInfo(word, token, kTones[v % kVariants]);
      })
      ->Expects(kEither, kEither);

  Add<SndMuteReqData>(
      "SndMuteReqData", {0x16},
      [](int v, Path path, Builder& b) {
        // The values run 1, 0 and -1 over the first three variants, so a negative number has to
        // come through unchanged.
        int mute[2] = {1 - v, 0};
        b.Top(mute, path == kShort ? 2 : 4);
        if (path == kLying) b.Length(0);
      },
      [](const SndMuteReqData& o, int v, bool, Checker& c) { c.Eq(o.m_nMute, 1 - v, "m_nMute"); })
      ->Expects(kEither, kEither);
}

// ---- satellite, eMBMS, NV and OEM

void AddSatellite() {
  Add<SatelliteUePositionInfoData>(
      "SatelliteUePositionInfoData", {0x21},
      [](int v, Path path, Builder& b) {
        int position[6] = {37 + v, -122, 30, 1, 2 + v, 0};
        // Five ints, 20 bytes, are the valid form. The sixth int gives the lying length of 24 four
        // real bytes to name, so the size is wrong without reaching past the array.
        b.Top(position, path == kShort ? 16 : path == kLying ? 24 : 20);
      },
      [](const SatelliteUePositionInfoData& o, int v, bool, Checker& c) {
        unsigned char want[45] = {};
        int values[5] = {37 + v, -122, 30, 1, 2 + v};
        // The request is expected to hold a block of 45 bytes and not the 20 as sent. The five
        // values land at these offsets, and all bytes between and behind them must be zero.
        const int at[5] = {0, 4, 8, 20, 24};
        for (int i = 0; i < 5; i++) {
          for (int k = 0; k < 4; k++) {
            // Each value is laid out low byte first. The cast makes the shift work on plain bits:
            // -122 is 0xffffff86 and gives 86 ff ff ff at offsets 4 to 7.
            want[at[i] + k] =
                static_cast<unsigned char>(static_cast<uint32_t>(values[i]) >> (8 * k));
          }
        }
        c.Eq(o.GetRawDataLength(), 45, "GetRawDataLength");
        // Leaving here keeps the comparison below from reading 45 bytes out of a missing or
        // shorter block.
        if (o.GetRawData() == nullptr || o.GetRawDataLength() != 45) return c.Fail("GetRawData");
        c.Mem(o.GetRawData(), want, 45, "GetRawData");
      });

  Add<SendDatagramsData>(
      "SendDatagramsData", {0x21},
      [](int v, Path path, Builder& b) {
        std::vector<unsigned char> bytes;
        // All nine bytes are above 0x7f. The check wants 240 and up as ints, so a byte widened
        // with its sign would fail.
        for (int i = 0; i < 9; i++) bytes.push_back(static_cast<unsigned char>(0xf0 + i + v));
        // The flag is a little-endian int at the very end. The datagram has no count of its own;
        // it is whatever stands before these four bytes. Variant 2 sends a 2, which must read as
        // true.
        bytes.insert(bytes.end(), {static_cast<unsigned char>(v), 0, 0, 0});
        b.Top(bytes.data(), bytes.size());
        if (path != kValid) b.Length(0);
      },
      [](const SendDatagramsData& o, int v, bool, Checker& c) {
        std::vector<int> want;
        for (int i = 0; i < 9; i++) want.push_back(0xf0 + i + v);
        c.Eq(o.datagram, want, "datagram");
        c.Eq(o.flag, v != 0, "flag");
      });

  Add<SetProvisionServiceData>(
      "SetProvisionServiceData", {0x21},
      [](int v, Path path, Builder& b) {
        std::vector<unsigned char> bytes;
        std::string text = V("provision-", v);
        // The lying count names 100 text bytes where "provision-0" has 11 and three value bytes
        // follow.
        PutLe32(bytes, static_cast<uint32_t>(path == kLying ? 100 : text.size()));
        PutText(bytes, text);
        // These three bytes have no count either: they are what is left after the text, one value
        // in each byte.
        bytes.insert(bytes.end(), {1, static_cast<unsigned char>(2 + v), 3});
        // Two bytes do not even hold the four-byte count.
        b.Top(bytes.data(), path == kShort ? 2 : bytes.size());
      },
      [](const SetProvisionServiceData& o, int v, bool, Checker& c) {
        c.Eq(o.text, V("provision-", v), "text");
        c.Eq(o.values, std::vector<int>{1, 2 + v, 3}, "values");
      });

  Add<SetSatelliteConfigurationData>(
      "SetSatelliteConfigurationData", {0x21},
      [](int v, Path path, Builder& b) {
        std::vector<unsigned char> bytes;
        PutLe32(bytes, static_cast<uint32_t>(5 + v));
        PutLe32(bytes, 6);
        // The list has ten fixed places, and -1 marks an unused one. Variant 0 sends 100, 101, 102
        // and seven times -1, and the check wants a list of just three.
        for (int i = 0; i < 10; i++)
          PutLe32(bytes, static_cast<uint32_t>(i < 3 ? 100 + i + v : -1));
        for (int i = 0; i < 4; i++) PutLe32(bytes, static_cast<uint32_t>(i < 1 ? 9 : -1));
        // This value stands behind both lists, so it comes out as 7 only if all ten and all four
        // places were passed over, the unused ones too.
        PutLe32(bytes, 7);
        std::string text = V("cfg", v);
        PutLe32(bytes, static_cast<uint32_t>(text.size() + (path == kLying ? 1 : 0)));
        PutText(bytes, text);
        // The short path keeps the right count and drops the last text byte; the lying path keeps
        // the text and names one byte more. In both the text ends one byte before its count says.
        b.Top(bytes.data(), path == kShort ? bytes.size() - 1 : bytes.size());
      },
      [](const SetSatelliteConfigurationData& o, int v, bool, Checker& c) {
        c.Eq(o.firstValue, 5 + v, "firstValue");
        c.Eq(o.secondValue, 6, "secondValue");
        c.Eq(o.thirdValue, 7, "thirdValue");
        c.Eq(o.firstList, std::vector<int>{100 + v, 101 + v, 102 + v}, "firstList");
        c.Eq(o.secondList, std::vector<int>{9}, "secondList");
        c.Eq(o.text, V("cfg", v), "text");
      });

  Add<SetSatelliteSetPlmnList>(
      "SetSatelliteSetPlmnList", {0x21},
      [](int v, Path path, Builder& b) {
        std::vector<unsigned char> bytes;
        // One group: two PLMNs, then one.
        PutLe32(bytes, 2);
        // Each entry is a length and then the text without a terminator. "001010" has six
        // characters and "26202" below has five, so the lengths must be read and cannot be
        // assumed.
        for (const std::string& plmn : {V("00101", v), std::string("310260")}) {
          PutLe32(bytes, static_cast<uint32_t>(plmn.size()));
          PutText(bytes, plmn);
        }
        PutLe32(bytes, 1);
        // The wrong length belongs to the last entry, so everything before it reads well and the
        // mismatch shows only at the end.
        PutLe32(bytes, static_cast<uint32_t>(path == kLying ? 10 : 5));
        PutText(bytes, "26202");
        b.Top(bytes.data(), path == kShort ? bytes.size() - 2 : bytes.size());
      },
      [](const SetSatelliteSetPlmnList& o, int v, bool, Checker& c) {
        c.Eq(o.firstPlmnList, std::vector<std::string>{V("00101", v), "310260"}, "firstPlmnList");
        c.Eq(o.secondPlmnList, std::vector<std::string>{"26202"}, "secondPlmnList");
      });
}

void AddOem() {
  Add<EmbmsSessionData>(
      "EmbmsSessionData", {0x16},
      [](int v, Path path, Builder& b) {
        std::vector<unsigned char> bytes;
        PutLe32(bytes, static_cast<uint32_t>(3 + v));
        bytes.push_back(1);
        // These eight bytes go out low byte first, right behind the single flag byte, so they
        // start at the odd offset 5. Variant 0 gives 9a 78 56 34 12 00 00 00.
        const uint64_t tmgi = 0x0000123456789aULL + v;
        for (int i = 0; i < 8; i++) bytes.push_back(static_cast<unsigned char>(tmgi >> (8 * i)));
        PutLe32(bytes, 3);
        // The count before a list says how many places are used, but the list is always sent in
        // full, 64 places here and 8 below, with zeros in the rest.
        for (int i = 0; i < 64; i++) PutLe32(bytes, static_cast<uint32_t>(i < 3 ? 40 + i : 0));
        PutLe32(bytes, 2);
        for (int i = 0; i < 8; i++) PutLe32(bytes, static_cast<uint32_t>(i < 2 ? 70 + i + v : 0));
        PutLe32(bytes, 1);
        // The form has a fixed size: 4 + 1 + 8 + 4 + 256 + 4 + 32 + 4 = 313 bytes. The short path
        // gives 312 and the lying one 314.
        b.Top(bytes.data(), path == kShort ? bytes.size() - 1 : bytes.size());
        if (path == kLying) {
          bytes.push_back(0);
          // Growing the vector may have moved its bytes, so the payload is set again from the new
          // address and not just given a new length.
          b.Top(bytes.data(), bytes.size());
        }
      },
      [](const EmbmsSessionData& o, int v, bool, Checker& c) {
        c.Eq(o.sessionParam, 3 + v, "sessionParam");
        c.Eq(o.sessionFlag, 1, "sessionFlag");
        c.Eq(o.tmgi, 0x0000123456789aULL + v, "tmgi");
        c.Eq(o.listACount, 3, "listACount");
        for (int i = 0; i < 3; i++) c.Eq(o.listA[i], 40 + i, "listA");
        c.Eq(o.listBCount, 2, "listBCount");
        for (int i = 0; i < 2; i++) c.Eq(o.listB[i], 70 + i + v, "listB");
        c.Eq(o.infoBindCount, 1, "infoBindCount");
      });

  Add<NvReadItemRequestData>(
      "NvReadItemRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        int item[2] = {1000 + v, 0};
        // Three bytes are one short of an item id, and eight name two ints where one is the whole
        // form.
        b.Top(item, path == kShort ? 3 : path == kLying ? 8 : 4);
      },
      [](const NvReadItemRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetNvItemID(), 1000 + v, "GetNvItemID");
      });

  Add<NvWriteItemRequestData>(
      "NvWriteItemRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::NvWrite w = {2000 + v, b.Str(std::string(200, static_cast<char>('a' + v)))};
        // The four zero bytes behind the structure belong to the array, so the lying length stays
        // within it.
        char bytes[sizeof(w) + 4] = {};
        memcpy(bytes, &w, sizeof(w));
        b.Top(bytes, path == kShort ? sizeof(w) - 1 : path == kLying ? sizeof(bytes) : sizeof(w));
      },
      [](const NvWriteItemRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetNvItemID(), 2000 + v, "GetNvItemID");
        // Of the 200 characters sent, the first 128 are kept, and the length getter must agree
        // with the cut text.
        c.Str(o.GetValue(), std::string(128, static_cast<char>('a' + v)).c_str(), "GetValue");
        c.Eq(o.GetValueLength(), 128, "GetValueLength");
      });

  Add<OemRequestData>(
      "OemRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        // The two header numbers are 16 bits wide with the high byte first, unlike the
        // little-endian ones above: 00 05 is message id 5 and 00 03 a data length of 3.
        std::vector<unsigned char> bytes = {
            0x00, static_cast<unsigned char>(5 + v),   0x00, 0x03, 0xaa,
            0xbb, static_cast<unsigned char>(0xcc + v)};
        if (path == kLying) bytes[3] = 0x09;  // nine bytes named, three there
        // Three bytes end in the middle of the length field.
        b.Top(bytes.data(), path == kShort ? 3 : bytes.size());
      },
      [](const OemRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.messageId, 5 + v, "messageId");
        c.Eq(o.dataLength, 3, "dataLength");
        const unsigned char want[3] = {0xaa, 0xbb, static_cast<unsigned char>(0xcc + v)};
        if (o.data == nullptr || o.dataLength != 3) return c.Fail("data");
        c.Mem(o.data, want, 3, "data");
      });

  // The OEM hook carries its own request id.
  Add<OemHookRawRequestData>(
      "OemHookRawRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        std::vector<unsigned char> bytes;
        PutLe32(bytes, static_cast<uint32_t>(0x80001 + v));
        PutLe32(bytes, static_cast<uint32_t>(path == kLying ? 9 : 6));
        for (int i = 0; i < 6; i++) bytes.push_back(static_cast<unsigned char>(0x40 + i + v));
        b.Top(bytes.data(), path == kShort ? 3 : bytes.size());
      },
      [](const OemHookRawRequestData& o, int v, bool, Checker& c) {
        // payloadSize counts the whole payload, 4 bytes of id, 4 of length and 6 of data, while
        // GetRawDataLength counts the data alone.
        c.Eq(o.payloadSize, 14u, "payloadSize");
        c.Eq(o.GetRawDataLength(), 6, "GetRawDataLength");
        unsigned char want[6];
        for (int i = 0; i < 6; i++) want[i] = static_cast<unsigned char>(0x40 + i + v);
        if (o.GetRawData() == nullptr || o.GetRawDataLength() != 6) return c.Fail("GetRawData");
        c.Mem(o.GetRawData(), want, 6, "GetRawData");
      })
      ->RequestIdIs([](int v) { return 0x80001 + v; });

  Add<OemStringRequestData>(
      "OemStringRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        std::string text = V("AT+EOEM=", v);
        // The valid length includes the terminator; the short one leaves out just that byte, so no
        // zero ends the text within the stated length.
        b.Top(text.c_str(), path == kShort ? text.size() : text.size() + 1);
        if (path == kLying) b.Length(0);
      },
      [](const OemStringRequestData& o, int v, bool, Checker& c) {
        c.Str(o.GetString(), V("AT+EOEM=", v).c_str(), "GetString");
      });
}

}  // namespace soak
