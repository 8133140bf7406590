#include "reader/tmcrypt.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <sys/mman.h>

namespace folistra {

namespace {

// Bytes added lane by lane (modulo 256): one vector add per step. SSE2 is
// always there on x86-64; AVX2 is taken when the processor has it.
typedef std::uint8_t Lanes16 __attribute__((vector_size(16)));
typedef std::uint8_t Lanes32 __attribute__((vector_size(32)));

// The key repeated over a block whose length is a multiple of both the key
// length and 64, so that every block of the source meets the key at phase 0.
// The last key widened is kept: every caller passes the same one.
const std::vector<std::uint8_t> &WidenKey(const QByteArray &key)
{
    thread_local QByteArray lastKey;
    thread_local std::vector<std::uint8_t> wide;
    if (lastKey != key || wide.empty()) {
        const size_t l = size_t(key.size());
        size_t block = l;
        while (block % 64 != 0)
            block += l;
        const auto *k = reinterpret_cast<const std::uint8_t *>(key.constData());
        wide.resize(block);
        for (size_t i = 0; i < block; i += l)
            std::memcpy(wide.data() + i, k, l);
        lastKey = key;
    }
    return wide;
}

// dst = src + key, block by block; block is a multiple of 64.
template <typename V>
[[gnu::always_inline]] inline void AddBlocks(std::uint8_t *dst, const std::uint8_t *src, size_t n,
                                             const std::uint8_t *k, size_t block)
{
    size_t done = 0;
    while (n - done >= block) {
        for (size_t i = 0; i < block; i += 64) {
            for (size_t j = 0; j < 64; j += sizeof(V)) {
                V s, t;
                std::memcpy(&s, src + done + i + j, sizeof(V));
                std::memcpy(&t, k + i + j, sizeof(V));
                s += t;
                std::memcpy(dst + done + i + j, &s, sizeof(V));
            }
        }
        done += block;
    }
    // The tail starts at phase 0 of the block.
    for (size_t i = 0; done + i < n; ++i)
        dst[done + i] = std::uint8_t(src[done + i] + k[i]);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx2"))) void AddKeyAvx2(std::uint8_t *dst, const std::uint8_t *src, size_t n,
                                                const std::uint8_t *k, size_t block)
{
    AddBlocks<Lanes32>(dst, src, n, k, block);
}
#endif

void AddKey(std::uint8_t *dst, const std::uint8_t *src, size_t n, const std::vector<std::uint8_t> &wide)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        AddKeyAvx2(dst, src, n, wide.data(), wide.size());
        return;
    }
#endif
    AddBlocks<Lanes16>(dst, src, n, wide.data(), wide.size());
}

} // namespace

void PreferHugePages(void *data, size_t n)
{
#ifdef MADV_HUGEPAGE
    constexpr size_t kHuge = size_t(2) << 20;
    if (n < 2 * kHuge)
        return;
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + n) & ~(kHuge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE); // a hint only
#else
    (void)data;
    (void)n;
#endif
}

void DecodeBytes(const std::uint8_t *stored, std::uint8_t *plain, size_t n, const QByteArray &key)
{
    if (n == 0)
        return;
    if (key.isEmpty())
        std::memmove(plain, stored, n);
    else
        AddKey(plain, stored, n, WidenKey(key));
}

std::unique_ptr<platform::TMemoryStream> DecodeStream(platform::TMemoryStream &source,
                                                      const QByteArray &key)
{
    const qint64 from = source.Position();
    const qint64 n = source.Size() - from;
    std::unique_ptr<platform::TMemoryStream> result;
    if (n <= 0) {
        result = std::make_unique<platform::TMemoryStream>();
    } else {
        QByteArray plain(n, Qt::Uninitialized);
        const auto *src = reinterpret_cast<const std::uint8_t *>(source.Bytes().constData()) + from;
        auto *dst = reinterpret_cast<std::uint8_t *>(plain.data());
        PreferHugePages(dst, size_t(n));
        DecodeBytes(src, dst, size_t(n), key);
        result = std::make_unique<platform::TMemoryStream>(std::move(plain));
    }
    source.SetPosition(source.Size());
    return result;
}

} // namespace folistra
