#include "cdmasmsdata.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "bytecursor.h"
#include "internal/copy.h"
#include "rillog.h"
#include "systemproperty.h"

namespace {

// Only the exact value "true" leaves the bearer reply option out of built messages; an unset
// property or other text keeps it in.
const char* const kNoBearerReplyProperty = "persist.vendor.radio.cdma.no_brr_reply";

// The widest address (C.S0015 3.4.3.3): 1 + 1 + 3 + 4 + 8 bits of header
// and 36 eight-bit digits, 305 bits; the widest subaddress (3.4.3.4): 3 + 1
// + 8 bits and 36 digits, 300 bits. Whole bytes, so 39 and 38.
constexpr unsigned int kAddressBufferSize = (17 + 8 * RIL_CDMA_SMS_ADDRESS_MAX + 7) / 8;
constexpr unsigned int kSubaddressBufferSize = (12 + 8 * RIL_CDMA_SMS_SUBADDRESS_MAX + 7) / 8;
// Both sizes are passed to the bit streams as an unsigned char length, so they have to stay below
// 256 if the digit limits ever grow.
static_assert(kAddressBufferSize == 39 && kSubaddressBufferSize == 38, "");

using ril::ByteCursor;

// Appends to a fixed buffer. Once a write would pass the end nothing more
// is written; Needed() still counts what the whole message would take.
class ByteWriter {
 public:
  ByteWriter(unsigned char* buf, size_t size) : buf_(buf), size_(size) {}
  void Put(unsigned char b) { Put(&b, 1); }
  void Put(const unsigned char* p, size_t n) {
    // used_ never exceeds size_, so the subtraction cannot wrap. ok_ stays false after the first
    // miss: with 3 bytes left, a 5-byte Put is refused and so is a 1-byte Put after it, which
    // keeps a gap from forming in the middle of the message.
    if (ok_ && size_ - used_ >= n) {
      memcpy(buf_ + used_, p, n);
      used_ += n;
    } else {
      ok_ = false;
    }
    // Counted for refused writes too, so the error log can give the full size.
    needed_ += n;
  }
  bool Ok() const { return ok_; }
  size_t Size() const { return used_; }
  size_t Needed() const { return needed_; }

 private:
  unsigned char* buf_;
  size_t size_;
  size_t used_ = 0;
  size_t needed_ = 0;
  bool ok_ = true;
};

// Fields the daemon or the framework fill are clamped where they are used.
int Clamp(int value, int lo, int hi) { return std::min(std::max(value, lo), hi); }

// High byte first, as the 16-bit parameters are read back; 0x1002 goes out as 0x10, 0x02. Bits
// above the low 16 are dropped.
void PutUint16(ByteWriter* out, int value) {
  out->Put(static_cast<unsigned char>((value >> 8) & 0xff));
  out->Put(static_cast<unsigned char>(value & 0xff));
}

// C.S0015 3.4.3.3. Bits missing at the end of the value read as 0.
RIL_CDMA_SMS_Address ReadAddress(const unsigned char* value, unsigned char len) {
  RIL_CDMA_SMS_Address a;
  // Fields that the chosen mode leaves out of the layout, and digits past the count, stay 0.
  memset(&a, 0, sizeof(a));
  // The stream only reads through its pointer.
  CBitwiseInputStream in(const_cast<unsigned char*>(value), len);
  a.digit_mode = in.Read(1);
  a.number_mode = in.Read(1);
  // The mode bits decide which fields follow, so the reads must keep this order. The header before
  // the count is 2 bits with 4-bit digits, and 5 or 9 bits with 8-bit digits, depending on
  // number_mode.
  if (a.digit_mode == RIL_CDMA_SMS_DIGIT_MODE_8_BIT) {
    a.number_type = in.Read(3);
    if (a.number_mode == RIL_CDMA_SMS_NUMBER_MODE_NOT_DATA_NETWORK) a.number_plan = in.Read(4);
  }
  unsigned char count = in.Read(8);
  // The count byte can claim up to 255 digits, but the array holds RIL_CDMA_SMS_ADDRESS_MAX.
  // Digits beyond that are ignored.
  a.number_of_digits = static_cast<unsigned char>(std::min<int>(count, RIL_CDMA_SMS_ADDRESS_MAX));
  unsigned char bits = a.digit_mode == RIL_CDMA_SMS_DIGIT_MODE_8_BIT ? 8 : 4;
  // number_of_digits keeps the claimed count even when the value is shorter. Two bytes in 4-bit
  // mode hold 10 header bits and one digit, so with a count of 3 the last two digits come out as
  // 0.
  for (int i = 0; i < a.number_of_digits; i++) a.digits[i] = in.Read(bits);
  return a;
}

// C.S0015 3.4.3.4.
RIL_CDMA_SMS_Subaddress ReadSubaddress(const unsigned char* value, unsigned char len) {
  RIL_CDMA_SMS_Subaddress s;
  memset(&s, 0, sizeof(s));
  CBitwiseInputStream in(const_cast<unsigned char*>(value), len);
  s.subaddressType = in.Read(3);
  s.odd = in.Read(1);
  unsigned char count = in.Read(8);
  // Same cap as for addresses: the claimed count may exceed the array.
  s.number_of_digits =
      static_cast<unsigned char>(std::min<int>(count, RIL_CDMA_SMS_SUBADDRESS_MAX));
  for (int i = 0; i < s.number_of_digits; i++) s.digits[i] = in.Read(8);
  return s;
}

// Each field goes out as its low bits, and the fields that follow depend on
// the bits written, so what a reader finds is what the layout says.
// Returns the value's length in bytes; buf holds kAddressBufferSize zeros.
unsigned char WriteAddress(const RIL_CDMA_SMS_Address& a, unsigned char* buf) {
  // The stream ORs bits in, which is why the caller must pass a zeroed buffer. Using a buffer
  // twice would mix two addresses.
  CBitwiseOutputStream out(buf, kAddressBufferSize);
  unsigned char digitMode = static_cast<unsigned char>(a.digit_mode & 1);
  unsigned char numberMode = static_cast<unsigned char>(a.number_mode & 1);
  bool ok = out.Write(1, digitMode) && out.Write(1, numberMode);
  if (digitMode == RIL_CDMA_SMS_DIGIT_MODE_8_BIT) {
    ok = ok && out.Write(3, static_cast<unsigned char>(a.number_type));
    if (numberMode == RIL_CDMA_SMS_NUMBER_MODE_NOT_DATA_NETWORK) {
      ok = ok && out.Write(4, static_cast<unsigned char>(a.number_plan));
    }
  }
  // The same capped count is written and used for the loop, so the header never promises more
  // digits than follow it.
  unsigned char count =
      static_cast<unsigned char>(std::min<int>(a.number_of_digits, RIL_CDMA_SMS_ADDRESS_MAX));
  ok = ok && out.Write(8, count);
  unsigned char bits = digitMode == RIL_CDMA_SMS_DIGIT_MODE_8_BIT ? 8 : 4;
  // In 4-bit mode only the low half of each digit is written. Ten such digits make 2 + 8 + 40 = 50
  // bits, and 50 / 8 + 1 gives 7 bytes.
  for (int i = 0; ok && i < count; i++) ok = out.Write(bits, a.digits[i]);
  // The buffer holds the widest address, so every write fits.
  // Never a multiple of 8 bits: this is the bit count in whole bytes.
  return static_cast<unsigned char>(out.GetBitIndex() / 8 + 1);
}

// Mirrors ReadSubaddress(); buf must hold kSubaddressBufferSize zeros. The 12 header bits plus
// whole-byte digits always end 4 bits into a byte, so dividing by 8 and adding 1 rounds up: 5
// digits take 52 bits, hence 7 bytes.
unsigned char WriteSubaddress(const RIL_CDMA_SMS_Subaddress& s, unsigned char* buf) {
  CBitwiseOutputStream out(buf, kSubaddressBufferSize);
  unsigned char count =
      static_cast<unsigned char>(std::min<int>(s.number_of_digits, RIL_CDMA_SMS_SUBADDRESS_MAX));
  bool ok = out.Write(3, static_cast<unsigned char>(s.subaddressType)) && out.Write(1, s.odd) &&
            out.Write(8, count);
  for (int i = 0; ok && i < count; i++) ok = out.Write(8, s.digits[i]);
  return static_cast<unsigned char>(out.GetBitIndex() / 8 + 1);
}

const char* const kSmsTag = "CdmaSmsRequestData";
const char* const kRuimTag = "CdmaSmsWriteToRuimRequestData";
const char* const kAckTag = "CdmaSmsAckRequestData";

// Guards each encode() before it reads the payload. A longer payload is accepted and its extra
// bytes are ignored; a null pointer is logged as 0 bytes.
bool PayloadFits(const char* tag, const char* data, unsigned int datalen, size_t size) {
  if (data != nullptr && datalen >= size) return true;
  RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR, "[%s] %s: payload of %u bytes, needs %u", tag, "encode",
           data != nullptr ? datalen : 0u, static_cast<unsigned int>(size));
  return false;
}

}  // namespace

// ---- Bit streams
//
// A read or write of n bits at bit index p works on the 16-bit word made of
// the byte at p/8 (upper half) and, when the bits reach into it, the next
// byte (lower half).

CBitwiseInputStream::CBitwiseInputStream(unsigned char* buf, unsigned char len)
    : m_pBuf(buf),
      m_nBitIndex(0),
      m_nBitLimit(buf != nullptr ? static_cast<unsigned short>(len * 8) : 0) {}

CBitwiseInputStream::~CBitwiseInputStream() = default;

unsigned char CBitwiseInputStream::Read(unsigned char bits) {
  // The unsigned shorts are promoted to int, so the comparison is made on the true number of bits
  // left. A refused read returns 0, which looks the same as a real 0; a caller that must tell them
  // apart can compare GetBitIndex() before and after.
  if (bits == 0 || bits > 8 || m_nBitLimit - m_nBitIndex < bits) return 0;
  unsigned int byte = m_nBitIndex / 8;
  unsigned int end = m_nBitIndex % 8 + bits;  // 1-15
  unsigned int word = static_cast<unsigned int>(m_pBuf[byte]) << 8;
  // The second byte is touched only when the field crosses into it, so a field ending in the
  // buffer's last byte reads nothing past it. Example: at index 2, 8 bits give end 10; bytes 0x02
  // 0x80 form 0x0280, and shifting right by 6 gives 10.
  if (end > 8) word |= m_pBuf[byte + 1];
  m_nBitIndex = static_cast<unsigned short>(m_nBitIndex + bits);
  return static_cast<unsigned char>((word >> (16 - end)) & ((1u << bits) - 1));
}

// The length is at most 255, so the limit is at most 2040 bits and fits an unsigned short.
CBitwiseOutputStream::CBitwiseOutputStream(unsigned char* buf, unsigned char len)
    : m_pBuf(buf),
      m_nBitIndex(0),
      m_nBitLimit(buf != nullptr ? static_cast<unsigned short>(len * 8) : 0) {}

CBitwiseOutputStream::~CBitwiseOutputStream() = default;

bool CBitwiseOutputStream::Write(unsigned char bits, unsigned char value) {
  // The whole field is checked before a bit is written, so a refused write leaves no partial field
  // behind.
  if (bits == 0 || bits > 8 || m_nBitLimit - m_nBitIndex < bits) return false;
  unsigned int byte = m_nBitIndex / 8;
  unsigned int end = m_nBitIndex % 8 + bits;
  // Masking keeps stray high bits of value from spoiling bits already written. Example: 4 bits of
  // 0xB at index 6 give end 10 and 0xB << 6 = 0x02C0, so 0x02 is ORed into the current byte and
  // 0xC0 into the next.
  unsigned int word = (value & ((1u << bits) - 1)) << (16 - end);
  m_pBuf[byte] |= static_cast<unsigned char>(word >> 8);
  if (end > 8) m_pBuf[byte + 1] |= static_cast<unsigned char>(word & 0xff);
  m_nBitIndex = static_cast<unsigned short>(m_nBitIndex + bits);
  return true;
}

// ---- CCdmaSmsMessage

CCdmaSmsMessage::CCdmaSmsMessage(unsigned char* msg, short len)
    : m_pTLMsg(nullptr), m_nTLMsgLen(0), m_pRilCdmaSmsMsg(nullptr) {
  if (msg == nullptr || len <= 0) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR,
             "Fail to create CCdmaSmsMessage Class from Transport Layer Message!!!");
    return;
  }
  int size = len;
  if (size > MAX_CDMA_SMS_MSG_SIZE) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_WARNING,
             "Transport Layer Message size(%d) is longer than MAX_CDMA_SMS_MSG_SIZE(%d).", size,
             MAX_CDMA_SMS_MSG_SIZE);
    size = MAX_CDMA_SMS_MSG_SIZE;
  }
  m_pTLMsg = ril::CopyBytes(msg, static_cast<size_t>(size));
  if (m_pTLMsg == nullptr) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR,
             "Fail to create CCdmaSmsMessage Class from Transport Layer Message!!!");
    return;
  }
  m_nTLMsgLen = static_cast<unsigned short>(size);
  m_pRilCdmaSmsMsg = new RIL_CDMA_SMS_Message();
  if (ConstructRilCdmaSmsMsg() != 0) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR,
             "Fail to construct RIL_CDMA_SMS_Message from Transport Layer Message.");
  }
}

// A constructor returns no status, so a failed build shows only as a null GetTransportLayerMsg().
// SetMessage() relies on that.
CCdmaSmsMessage::CCdmaSmsMessage(RIL_CDMA_SMS_Message* msg)
    : m_pTLMsg(nullptr), m_nTLMsgLen(0), m_pRilCdmaSmsMsg(nullptr) {
  if (msg == nullptr) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR,
             "Fail to create CCdmaSmsMessage Class from CDMA SMS Message!!!");
    return;
  }
  m_pRilCdmaSmsMsg = new RIL_CDMA_SMS_Message(*msg);
  (void)ConstructTransportLayerMsg();
}

CCdmaSmsMessage::CCdmaSmsMessage(const CCdmaSmsMessage& other)
    : m_pTLMsg(nullptr), m_nTLMsgLen(0), m_pRilCdmaSmsMsg(nullptr) {
  if (other.m_pTLMsg == nullptr || other.m_nTLMsgLen == 0 || other.m_pRilCdmaSmsMsg == nullptr) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR, "Fail to create CCdmaSmsMessage Class!!!");
    return;
  }
  m_pTLMsg = ril::CopyBytes(other.m_pTLMsg, other.m_nTLMsgLen);
  if (m_pTLMsg == nullptr) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR, "Fail to create CCdmaSmsMessage Class!!!");
    return;
  }
  m_nTLMsgLen = other.m_nTLMsgLen;
  m_pRilCdmaSmsMsg = new RIL_CDMA_SMS_Message(*other.m_pRilCdmaSmsMsg);
}

CCdmaSmsMessage::~CCdmaSmsMessage() {
  ril::ReleaseArray(m_pTLMsg);
  delete m_pRilCdmaSmsMsg;
  m_pRilCdmaSmsMsg = nullptr;
}

// Walks the parameters as id, length, value. When a parameter repeats, the later one wins.
int CCdmaSmsMessage::ConstructRilCdmaSmsMsg() {
  if (m_pTLMsg == nullptr || m_nTLMsgLen == 0) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR, "[%s] %s: no transport layer message",
             "CCdmaSmsMessage", "ConstructRilCdmaSmsMsg");
    return -1;
  }
  ByteCursor in(m_pTLMsg, m_nTLMsgLen);
  unsigned char type = 0;
  // An acknowledge message (type 2) is refused here as well, before the stored structure is
  // touched.
  if (!in.Byte(&type) || type > CDMA_SMS_BROADCAST) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR,
             "Transport Layer Message type is neither POINT_TO_POINT nor BROADCAST!!!");
    return -1;
  }

  // Parsed aside and stored at the end, so the object only ever holds one
  // whole parse.
  RIL_CDMA_SMS_Message parsed;
  // Parameters absent from the message read as zero afterwards.
  memset(&parsed, 0, sizeof(parsed));
  while (in.Left() > 0) {
    unsigned char id = 0;
    unsigned char len = 0;
    const unsigned char* value = nullptr;
    if (!in.Byte(&id)) break;
    if (!in.Byte(&len)) {
      RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_WARNING, "No Parameter Length for Parameter ID(0x%02X).",
               id);
      break;
    }
    // The two header bytes are already consumed, so the walk goes on with the next parameter.
    if (len == 0) {
      RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_WARNING,
               "Skip Parameter ID(0x%02X). Parameter Length is 0.", id);
      continue;
    }
    // Once a length runs past the end, the start of the next parameter is unknown, so the walk
    // stops. What was parsed before it is still stored and the result is still 0.
    if (!in.Bytes(len, &value)) {
      RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_WARNING,
               "Parameter Length(%d) for Parameter ID(0x%02X) is out of bounds.", len, id);
      break;
    }
    switch (id) {
      case CDMA_SMS_PARAM_TELESERVICE_ID:
      case CDMA_SMS_PARAM_SERVICE_CATEGORY:
        // Both are 16 bits (C.S0015 3.4.3.1, 3.4.3.2).
        if (len < 2) {
          RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_WARNING,
                   "Parameter Length(%d) for Parameter ID(0x%02X) is too short.", len, id);
          // Leaves only the switch: the value has been consumed, so the next parameter is still
          // read.
          break;
        }
        if (id == CDMA_SMS_PARAM_TELESERVICE_ID) {
          parsed.uTeleserviceID = value[0] << 8 | value[1];
        } else {
          parsed.bIsServicePresent = 1;
          parsed.uServicecategory = value[0] << 8 | value[1];
        }
        break;
      case CDMA_SMS_PARAM_ORIGINATING_ADDRESS:
      case CDMA_SMS_PARAM_DESTINATION_ADDRESS:
        // Originating and destination addresses share one field, so the structure does not record
        // which of them came in.
        parsed.sAddress = ReadAddress(value, len);
        break;
      case CDMA_SMS_PARAM_ORIGINATING_SUBADDRESS:
      case CDMA_SMS_PARAM_DESTINATION_SUBADDRESS:
        parsed.sSubAddress = ReadSubaddress(value, len);
        break;
      case CDMA_SMS_PARAM_BEARER_REPLY_OPTION:
        RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_WARNING, "BEARER REPLY OPTION is not supported on AOSP.");
        break;
      case CDMA_SMS_PARAM_CAUSE_CODES:
        RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_WARNING, "CAUSE CODE is not supported on AOSP.");
        break;
      case CDMA_SMS_PARAM_BEARER_DATA:
        // len is an unsigned char, so at most 255 bytes are copied, the bearer data maximum. A
        // second, shorter bearer data parameter overwrites only the start of the first;
        // uBearerDataLen marks the end of the valid bytes.
        memcpy(parsed.aBearerData, value, len);
        parsed.uBearerDataLen = len;
        break;
      default:
        RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_WARNING, "Undefined Parameter ID(0x%02X) is found.", id);
        break;
    }
  }
  if (m_pRilCdmaSmsMsg == nullptr) m_pRilCdmaSmsMsg = new RIL_CDMA_SMS_Message();
  *m_pRilCdmaSmsMsg = parsed;
  return 0;
}

int CCdmaSmsMessage::ConstructTransportLayerMsg() {
  if (m_pRilCdmaSmsMsg == nullptr) return -1;
  const RIL_CDMA_SMS_Message& msg = *m_pRilCdmaSmsMsg;

  unsigned char type = CDMA_SMS_MESSAGE_TYPE_SUBMIT;
  unsigned char idLen = 0;
  const unsigned char* id = FindSubparameter(msg, CDMA_SMS_SUBPARAM_MESSAGE_ID, &idLen);
  if (id == nullptr) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_WARNING,
             "Message Identifier doesn't exist in Bearer Data!!!");
  } else if (idLen != 0) {
    type = static_cast<unsigned char>(id[0] >> 4);
    if (type != CDMA_SMS_MESSAGE_TYPE_DELIVER && type != CDMA_SMS_MESSAGE_TYPE_SUBMIT) {
      RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_WARNING,
               "Message type(%02X) is neither MESSAGE_TYPE_DELIVER nor MESSAGE_TYPE_SUBMIT.", type);
      type = CDMA_SMS_MESSAGE_TYPE_SUBMIT;
    }
  }
  bool submit = type == CDMA_SMS_MESSAGE_TYPE_SUBMIT;

  unsigned char work[MAX_CDMA_SMS_MSG_SIZE] = {};
  ByteWriter out(work, sizeof(work));
  out.Put(CDMA_SMS_POINT_TO_POINT);

  out.Put(CDMA_SMS_PARAM_TELESERVICE_ID);
  out.Put(2);
  PutUint16(&out, msg.uTeleserviceID);

  if (msg.uServicecategory != 0) {
    out.Put(CDMA_SMS_PARAM_SERVICE_CATEGORY);
    out.Put(2);
    PutUint16(&out, msg.uServicecategory);
  }

  unsigned char address[kAddressBufferSize] = {};
  unsigned char addressLen = WriteAddress(msg.sAddress, address);
  out.Put(submit ? CDMA_SMS_PARAM_DESTINATION_ADDRESS : CDMA_SMS_PARAM_ORIGINATING_ADDRESS);
  out.Put(addressLen);
  out.Put(address, addressLen);

  if (msg.sSubAddress.number_of_digits != 0) {
    unsigned char subaddress[kSubaddressBufferSize] = {};
    unsigned char subaddressLen = WriteSubaddress(msg.sSubAddress, subaddress);
    out.Put(submit ? CDMA_SMS_PARAM_DESTINATION_SUBADDRESS : CDMA_SMS_PARAM_ORIGINATING_SUBADDRESS);
    out.Put(subaddressLen);
    out.Put(subaddress, subaddressLen);
  }

  if (SystemProperty::Get(kNoBearerReplyProperty, "false") != "true") {
    // C.S0015 3.4.3.5: reply sequence 0, asking for an acknowledgement.
    out.Put(CDMA_SMS_PARAM_BEARER_REPLY_OPTION);
    out.Put(1);
    out.Put(0);
  }

  int bearerLen = Clamp(msg.uBearerDataLen, 0, RIL_CDMA_SMS_BEARER_DATA_MAX);
  out.Put(CDMA_SMS_PARAM_BEARER_DATA);
  out.Put(static_cast<unsigned char>(bearerLen));
  out.Put(msg.aBearerData, static_cast<size_t>(bearerLen));

  // A long address, a long subaddress and full bearer data take more than
  // the modem accepts; a cut message would be another message.
  if (!out.Ok()) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR,
             "Transport Layer Message size(%d) is longer than MAX_CDMA_SMS_MSG_SIZE(%d).",
             static_cast<int>(out.Needed()), MAX_CDMA_SMS_MSG_SIZE);
    return -1;
  }
  unsigned char* bytes = ril::CopyBytes(work, out.Size());
  if (bytes == nullptr) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR, "[%s] %s: no room for %d bytes", "CCdmaSmsMessage",
             "ConstructTransportLayerMsg", static_cast<int>(out.Size()));
    return -1;
  }
  ril::ReplaceArray(m_pTLMsg, bytes);
  m_nTLMsgLen = static_cast<unsigned short>(out.Size());
  return 0;
}

// The result belongs to this object: do not free it, and do not use it after the structure is
// replaced or destroyed. Writing through it changes the structure but not the transport layer
// bytes already built.
unsigned char* CCdmaSmsMessage::GetSubparameterDataFromBearerData(unsigned char id,
                                                                  unsigned char* len) {
  if (m_pRilCdmaSmsMsg == nullptr || len == nullptr) return nullptr;
  // Points into our own structure.
  return const_cast<unsigned char*>(FindSubparameter(*m_pRilCdmaSmsMsg, id, len));
}

namespace {

// Walks the subparameters of a bearer data field (C.S0015 4.5: id, length,
// value). `visit(id, claimed, value, length, left)` sees each whole header,
// the value cut to the bytes that follow and `left`, the bytes after the
// header; it returns false to stop. The walk ends after a cut value.
template <typename Visit>
void WalkSubparameters(const RIL_CDMA_SMS_Message& msg, Visit visit) {
  // The stored length may lie outside the array's range; clamping it bounds the cursor to
  // aBearerData.
  int total = Clamp(msg.uBearerDataLen, 0, RIL_CDMA_SMS_BEARER_DATA_MAX);
  ByteCursor in(msg.aBearerData, static_cast<size_t>(total));
  unsigned char sid = 0;
  unsigned char slen = 0;
  while (in.Byte(&sid) && in.Byte(&slen)) {
    size_t left = in.Left();
    // With a length byte of 10 and 4 bytes left, the visitor gets claimed 10, length 4 and left 4,
    // and the walk ends there.
    size_t n = std::min<size_t>(slen, left);
    const unsigned char* value = nullptr;
    if (!in.Bytes(n, &value)) return;
    if (!visit(sid, slen, value, static_cast<unsigned char>(n), left) || n < slen) return;
  }
}

}  // namespace

// Stops at the first match, so later duplicates are not seen; ListSubparameters() shows them.
const unsigned char* CCdmaSmsMessage::FindSubparameter(const RIL_CDMA_SMS_Message& msg,
                                                       unsigned char id, unsigned char* len) {
  if (len == nullptr) return nullptr;
  const unsigned char* found = nullptr;
  WalkSubparameters(msg, [&](unsigned char sid, unsigned char, const unsigned char* value,
                             unsigned char n, size_t left) {
    // A subparameter is looked at only when a byte follows its header; a
    // length byte may claim more than the bearer data holds.
    if (left == 0) return false;
    // The id is compared after the check on left, so a bare header at the very end of the data
    // counts as absent even when its id matches. ListSubparameters() does list such a header.
    if (sid != id) return true;
    found = value;
    *len = n;
    return false;
  });
  return found;
}

std::vector<CCdmaSmsMessage::Subparameter> CCdmaSmsMessage::ListSubparameters(
    const RIL_CDMA_SMS_Message& msg) {
  std::vector<Subparameter> list;
  WalkSubparameters(msg, [&](unsigned char sid, unsigned char claimed, const unsigned char* value,
                             unsigned char n, size_t) {
    list.push_back(Subparameter{sid, claimed, n, value});
    return true;
  });
  return list;
}

// ---- Request payloads

CdmaSmsRequestData::CdmaSmsRequestData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), m_pCdmaSmsMsg(nullptr) {}

// A message stored by SetMessage() has both forms, so the deep copy keeps it whole and the two
// requests can be destroyed independently.
CdmaSmsRequestData::CdmaSmsRequestData(const CdmaSmsRequestData& other)
    : RequestData(other),
      m_pCdmaSmsMsg(other.m_pCdmaSmsMsg != nullptr ? new CCdmaSmsMessage(*other.m_pCdmaSmsMsg)
                                                   : nullptr) {}

CdmaSmsRequestData::~CdmaSmsRequestData() {
  delete m_pCdmaSmsMsg;
  m_pCdmaSmsMsg = nullptr;
}

// The old message is deleted only after the new one has its bytes. An oversized message therefore
// returns -1 and leaves the previous one ready to send.
int CdmaSmsRequestData::SetMessage(RIL_CDMA_SMS_Message* msg, const char* tag) {
  CCdmaSmsMessage* built = new CCdmaSmsMessage(msg);
  if (built->GetTransportLayerMsg() == nullptr) {
    delete built;
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR, "[%s] %s: no transport layer message", tag, "encode");
    return -1;
  }
  delete m_pCdmaSmsMsg;
  m_pCdmaSmsMsg = built;
  return 0;
}

int CdmaSmsRequestData::encode(char* data, unsigned int datalen) {
  if (!PayloadFits(kSmsTag, data, datalen, sizeof(RIL_CDMA_SMS_Message))) return -1;
  RIL_CDMA_SMS_Message msg;
  // Copied into a local because data is a plain char pointer with no promise of alignment for the
  // structure. The local may go away afterwards, since CCdmaSmsMessage takes its own copy.
  memcpy(&msg, data, sizeof(msg));
  return SetMessage(&msg, kSmsTag);
}

// The copy constructor is protected, so this is how outside code duplicates a request. The caller
// receives a new object.
RequestData* CdmaSmsRequestData::Clone() const { return new CdmaSmsRequestData(*this); }

// The bytes stay owned by the held message; the pointer is valid until the next successful
// encode() or the destruction of this request.
unsigned char* CdmaSmsRequestData::GetMessage() const {
  return m_pCdmaSmsMsg != nullptr ? m_pCdmaSmsMsg->GetTransportLayerMsg() : nullptr;
}

int CdmaSmsRequestData::GetMessageLength() const {
  return m_pCdmaSmsMsg != nullptr ? m_pCdmaSmsMsg->GetTransportLayerMsgLength() : 0;
}

CdmaSmsWriteToRuimRequestData::CdmaSmsWriteToRuimRequestData(int reqWord, void* token, ReqType type)
    : CdmaSmsRequestData(reqWord, token, type), m_nStatus(-1) {}

// The default does a deep copy here too: the base copy constructor duplicates the message and
// m_nStatus is a plain int.
CdmaSmsWriteToRuimRequestData::CdmaSmsWriteToRuimRequestData(
    const CdmaSmsWriteToRuimRequestData& other) = default;

// The message sits inside a larger argument structure, so the size check uses
// RIL_CDMA_SMS_WriteArgs and not the message alone.
int CdmaSmsWriteToRuimRequestData::encode(char* data, unsigned int datalen) {
  if (!PayloadFits(kRuimTag, data, datalen, sizeof(RIL_CDMA_SMS_WriteArgs))) return -1;
  RIL_CDMA_SMS_WriteArgs args;
  memcpy(&args, data, sizeof(args));
  int status = args.status;
  // The +CMGW stat values of 3GPP TS 27.005 3.1: 0 received unread to 3
  // stored sent.
  if (status < 0 || status > 3) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR, "SMS status(%d) is wrong!!!", status);
    status = 0;
  }
  // The status is stored only after the message is accepted, so m_nStatus and the held message
  // come from the same payload.
  if (SetMessage(&args.message, kRuimTag) != 0) return -1;
  m_nStatus = status;
  return 0;
}

// Overrides the base version so that a copy made through a base pointer keeps its type and status.
RequestData* CdmaSmsWriteToRuimRequestData::Clone() const {
  return new CdmaSmsWriteToRuimRequestData(*this);
}

CdmaSmsAckRequestData::CdmaSmsAckRequestData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), m_nErrorClass(0), m_nCauseCode(0) {}

// Both bytes are taken as they come, without a range check. The cast keeps values above 127
// positive where char is signed: 0xFF is stored as 255.
int CdmaSmsAckRequestData::encode(char* data, unsigned int datalen) {
  if (!PayloadFits(kAckTag, data, datalen, kPayloadSize)) return -1;
  m_nErrorClass = static_cast<unsigned char>(data[0]);
  m_nCauseCode = static_cast<unsigned char>(data[1]);
  return 0;
}

// The class adds two plain bytes and owns no memory of its own, so the implicit copy constructor
// is enough.
RequestData* CdmaSmsAckRequestData::Clone() const { return new CdmaSmsAckRequestData(*this); }
