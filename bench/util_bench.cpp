// Text encodings: Base64 both ways beside OpenSSL's block functions, and the
// GSM 7-bit USSD decode and unpacking. Throughput in bytes of raw data.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <vector>

#include "util.h"

namespace {

// 4096 is not a multiple of 3 (3 * 1365 = 4095), so the last Base64 group holds one byte and the
// benchmarks cover the padded tail as well as full groups.
const int kBlock = 4096;

std::vector<unsigned char> RawBlock() {
  std::vector<unsigned char> raw(kBlock);
  // The multiplier is odd, so each run of 256 bytes holds every byte value once, and the same
  // block comes out on each call.
  for (int i = 0; i < kBlock; i++) raw[i] = static_cast<unsigned char>(i * 131 + 7);
  return raw;
}

void BM_Base64Encode(benchmark::State& state) {
  std::vector<unsigned char> raw = RawBlock();
  for (auto _ : state) {
    // The result is a new array that the caller must free, so allocation and release are part of
    // the time measured here, while the OpenSSL loop reuses one buffer.
    char* text = Base64_Encode(raw.data(), kBlock);
    benchmark::DoNotOptimize(text);
    delete[] text;
  }
  state.SetBytesProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_Base64Encode);

void BM_OpenSslBase64Encode(benchmark::State& state) {
  std::vector<unsigned char> raw = RawBlock();
  // 4096 bytes make 1366 groups, or 5464 characters; the extra byte takes the NUL that
  // EVP_EncodeBlock writes after them.
  std::vector<unsigned char> text(4 * ((kBlock + 2) / 3) + 1);
  for (auto _ : state) {
    int n = EVP_EncodeBlock(text.data(), raw.data(), kBlock);
    benchmark::DoNotOptimize(n);
    // Makes the compiler assume the buffer is read, since only the returned length is passed to
    // DoNotOptimize.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_OpenSslBase64Encode);

void BM_Base64Decode(benchmark::State& state) {
  std::vector<unsigned char> raw = RawBlock();
  char* text = Base64_Encode(raw.data(), kBlock);
  for (auto _ : state) {
    unsigned char* out = nullptr;
    int n = Base64_Decode(&out, text);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out);
    delete[] out;
  }
  delete[] text;
  state.SetBytesProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_Base64Decode);

void BM_OpenSslBase64Decode(benchmark::State& state) {
  std::vector<unsigned char> raw = RawBlock();
  std::vector<unsigned char> text(4 * ((kBlock + 2) / 3) + 1);
  int textLen = EVP_EncodeBlock(text.data(), raw.data(), kBlock);
  // EVP_DecodeBlock writes three bytes for each group of four characters and counts padding as
  // zero bytes, so it yields 1366 * 3 = 4098 bytes, two more than the raw block.
  std::vector<unsigned char> out(kBlock + 3);
  for (auto _ : state) {
    int n = EVP_DecodeBlock(out.data(), text.data(), textLen);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_OpenSslBase64Decode);

// The USSD maximum: 160 packed bytes, 182 septets of text.
void BM_UssdDecode7bit(benchmark::State& state) {
  std::vector<unsigned char> septets(182);
  for (size_t i = 0; i < septets.size(); i++) septets[i] = static_cast<unsigned char>('A' + i % 26);
  std::vector<unsigned char> packed(160);
  // 182 septets are 1274 bits, which need 159.25 octets and so fill 160. The packing stays outside
  // the timed loop.
  packing_gsm7bit(septets.data(), static_cast<int>(septets.size()), packed.data());
  std::vector<unsigned char> out(1024);
  for (auto _ : state) {
    unsigned int n = DecodingUssd(0x0F, packed.data(), 160, out.data(), 1024);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 160);
}
BENCHMARK(BM_UssdDecode7bit);

void BM_Unpack7bit(benchmark::State& state) {
  std::vector<unsigned char> packed = RawBlock();
  // 4096 octets hold 32768 bits, or 4681 whole septets with one bit over; the buffer has room for
  // 4682.
  std::vector<unsigned char> septets(kBlock * 8 / 7 + 1);
  for (auto _ : state) {
    int n = unpacking_gsm7bit(packed.data(), kBlock, septets.data());
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_Unpack7bit);

}  // namespace

BENCHMARK_MAIN();
