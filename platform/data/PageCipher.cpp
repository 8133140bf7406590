/*
 * Swaps SQLCipher 3's per-page HMAC and cipher steps for ones that reuse per-thread state. Install
 * runs once through UseKeptPageContexts. It checks the library version and provider, saves the
 * library's HMAC, cipher and cipher-name functions in globals, and writes KeptHmac and KeptCipher
 * into the provider table. Each replacement works on the calling thread's tKept. KeptHmac keeps
 * the SHA-1 states after the HMAC pad blocks and restarts from a copy of them. KeptCipher keeps
 * one cipher context and only resets its IV while the key and direction match. Inputs these steps
 * do not handle go to the saved library functions.
 */
#include "platform/data/PageCipher.h"

// The low-level SHA-1 calls are deprecated in OpenSSL 3 but stay supported;
// they let an HMAC restart from a saved state without any allocation.
#define OPENSSL_SUPPRESS_DEPRECATED 1
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <dlfcn.h>
#include <strings.h>

#include <cstring>
#include <mutex>

namespace platform {

namespace {

// SQLCipher 3's provider table is an array of function pointers; these are
// the slots read or replaced here (name, HMAC, cipher, cipher name).
constexpr int kSlotName = 2;
constexpr int kSlotHmac = 5;
constexpr int kSlotCipher = 7;
constexpr int kSlotCipherName = 9;

using NameFn = const char *(*)(void *ctx);
using HmacFn = int (*)(void *ctx, unsigned char *key, int keySize, unsigned char *in, int inSize,
                       unsigned char *in2, int in2Size, unsigned char *out);
using CipherFn = int (*)(void *ctx, int mode, unsigned char *key, int keySize, unsigned char *iv,
                         unsigned char *in, int inSize, unsigned char *out);

// Written only by Install, inside call_once, and before the provider slots point at the
// replacements that read them.
HmacFn gLibraryHmac = nullptr;
CipherFn gLibraryCipher = nullptr;
NameFn gCipherName = nullptr;
EVP_CIPHER *gAes = nullptr;
bool gInstalled = false;

constexpr int kShaBlock = 64;
// HMAC keys longer than this go to the library's own step, because hmacKey holds at most this many
// bytes.
constexpr int kMaxKeptKey = 128;
constexpr int kAesKey = 32;

// What one thread keeps between pages. Key copies are wiped with the thread.
struct KeptContexts {
    unsigned char hmacKey[kMaxKeptKey];
    // -1 matches no real key size, so the first HMAC on each thread always keys.
    int hmacKeySize = -1;
    SHA_CTX inner{}; // state after the key's inner pad block
    SHA_CTX outer{}; // state after the key's outer pad block

    EVP_CIPHER_CTX *cipher = nullptr;
    unsigned char cipherKey[kAesKey];
    // -1 matches no mode, so nothing kept is reused until a key has been fully set.
    int cipherMode = -1;

    KeptContexts(const KeptContexts &) = delete;
    KeptContexts &operator=(const KeptContexts &) = delete;
    KeptContexts() = default;
    ~KeptContexts()
    {
        EVP_CIPHER_CTX_free(cipher);
        OPENSSL_cleanse(hmacKey, sizeof hmacKey);
        OPENSSL_cleanse(cipherKey, sizeof cipherKey);
        OPENSSL_cleanse(&inner, sizeof inner);
        OPENSSL_cleanse(&outer, sizeof outer);
    }
};

// Kept per thread, so read connections share no lock here. The destructor wipes the state when the
// thread ends.
thread_local KeptContexts tKept;

void KeyHmac(KeptContexts &k, const unsigned char *key, int keySize)
{
    unsigned char block[kShaBlock] = {};
    // As HMAC requires, a key longer than the 64-byte block is hashed first; a shorter one is
    // zero-padded, so a 32-byte key fills half the block.
    if (keySize > kShaBlock)
        SHA1(key, size_t(keySize), block);
    else
        std::memcpy(block, key, size_t(keySize));
    unsigned char pad[kShaBlock];
    for (int i = 0; i < kShaBlock; ++i)
        pad[i] = block[i] ^ 0x36;
    SHA1_Init(&k.inner);
    SHA1_Update(&k.inner, pad, kShaBlock);
    for (int i = 0; i < kShaBlock; ++i)
        pad[i] = block[i] ^ 0x5c;
    SHA1_Init(&k.outer);
    SHA1_Update(&k.outer, pad, kShaBlock);
    OPENSSL_cleanse(block, sizeof block);
    OPENSSL_cleanse(pad, sizeof pad);
    std::memcpy(k.hmacKey, key, size_t(keySize));
    k.hmacKeySize = keySize;
}

int KeptHmac(void *ctx, unsigned char *key, int keySize, unsigned char *in, int inSize,
             unsigned char *in2, int in2Size, unsigned char *out)
{
    if (keySize < 0 || keySize > kMaxKeptKey || inSize < 0 || in2Size < 0)
        return gLibraryHmac(ctx, key, keySize, in, inSize, in2, in2Size, out);
    KeptContexts &k = tKept;
    if (keySize != k.hmacKeySize || CRYPTO_memcmp(key, k.hmacKey, size_t(keySize)) != 0)
        KeyHmac(k, key, keySize);
    // Copying the saved state skips hashing the pad block for every page. Hashing in and then in2
    // equals the HMAC of the two joined.
    SHA_CTX c = k.inner;
    unsigned char innerDigest[SHA_DIGEST_LENGTH];
    SHA1_Update(&c, in, size_t(inSize));
    SHA1_Update(&c, in2, size_t(in2Size));
    SHA1_Final(innerDigest, &c);
    c = k.outer;
    SHA1_Update(&c, innerDigest, sizeof innerDigest);
    SHA1_Final(out, &c);
    OPENSSL_cleanse(&c, sizeof c);
    return SQLITE_OK;
}

int KeptCipher(void *ctx, int mode, unsigned char *key, int keySize, unsigned char *iv,
               unsigned char *in, int inSize, unsigned char *out)
{
    const char *name = gCipherName(ctx);
    // Only whole 16-byte blocks, a 32-byte key and the AES-256-CBC cipher are handled here;
    // anything else keeps the library's behaviour.
    if (keySize != kAesKey || inSize <= 0 || inSize % 16 != 0 || name == nullptr
        || strcasecmp(name, "AES-256-CBC") != 0)
        return gLibraryCipher(ctx, mode, key, keySize, iv, in, inSize, out);
    KeptContexts &k = tKept;
    if (k.cipher == nullptr && (k.cipher = EVP_CIPHER_CTX_new()) == nullptr)
        return SQLITE_ERROR;
    const bool sameKey = mode == k.cipherMode && CRYPTO_memcmp(key, k.cipherKey, kAesKey) == 0;
    if (sameKey) {
        // With the same key and direction, only the IV is reset and the key schedule already set
        // is reused.
        if (EVP_CipherInit_ex2(k.cipher, nullptr, nullptr, iv, mode, nullptr) != 1)
            return SQLITE_ERROR;
    } else {
        // Cleared first, so a failed init cannot leave behind a kept key that looks usable.
        k.cipherMode = -1;
        if (EVP_CipherInit_ex2(k.cipher, gAes, key, iv, mode, nullptr) != 1)
            return SQLITE_ERROR;
        // Padding stays off because the output must be exactly inSize bytes, which the check after
        // EVP_CipherFinal_ex enforces.
        EVP_CIPHER_CTX_set_padding(k.cipher, 0);
        std::memcpy(k.cipherKey, key, kAesKey);
        k.cipherMode = mode;
    }
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(k.cipher, out, &written, in, inSize) != 1
        || EVP_CipherFinal_ex(k.cipher, out + written, &last) != 1 || written + last != inSize)
        return SQLITE_ERROR;
    return SQLITE_OK;
}

void Install()
{
    // SQLCipher 3.x is built on SQLite 3.8 to 3.20; version 4 changed the
    // provider table (its HMAC takes an algorithm).
    const int version = sqlite3_libversion_number();
    // Outside this range the slot layout differs, so nothing is installed.
    if (version < 3008000 || version >= 3021000)
        return;
    using ActivateFn = int (*)();
    using ProviderFn = void *(*)();
    // Looked up at run time; when the library does not export these functions, its own steps stay
    // in place.
    const auto activate = reinterpret_cast<ActivateFn>(dlsym(RTLD_DEFAULT, "sqlcipher_activate"));
    const auto provider = reinterpret_cast<ProviderFn>(dlsym(RTLD_DEFAULT, "sqlcipher_get_provider"));
    if (activate == nullptr || provider == nullptr || sqlite3_initialize() != SQLITE_OK)
        return;
    // One activation that is never undone keeps the library's provider table
    // alive for the whole process.
    activate();
    auto **slots = static_cast<void **>(provider());
    if (slots == nullptr || slots[kSlotName] == nullptr || slots[kSlotHmac] == nullptr
        || slots[kSlotCipher] == nullptr || slots[kSlotCipherName] == nullptr)
        return;
    const char *name = reinterpret_cast<NameFn>(slots[kSlotName])(nullptr);
    // Only the OpenSSL provider's steps are replaced, because the replacements call OpenSSL
    // directly.
    if (name == nullptr || std::strcmp(name, "openssl") != 0)
        return;
    gAes = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    if (gAes == nullptr)
        return;
    gLibraryHmac = reinterpret_cast<HmacFn>(slots[kSlotHmac]);
    gLibraryCipher = reinterpret_cast<CipherFn>(slots[kSlotCipher]);
    gCipherName = reinterpret_cast<NameFn>(slots[kSlotCipherName]);
    // Replaced last, after every saved pointer is set, because the replacements fall back through
    // those pointers.
    slots[kSlotHmac] = reinterpret_cast<void *>(&KeptHmac);
    slots[kSlotCipher] = reinterpret_cast<void *>(&KeptCipher);
    gInstalled = true;
}

} // namespace

bool UseKeptPageContexts()
{
    static std::once_flag once;
    // Concurrent first calls still run Install only once, and every caller sees its result.
    std::call_once(once, Install);
    return gInstalled;
}

} // namespace platform
