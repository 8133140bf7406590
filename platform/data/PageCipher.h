#pragma once
// SQLCipher 3 deciphers and checks every 1 KiB page with a fresh OpenSSL
// context: it builds a cipher context and an HMAC context per page, and under
// OpenSSL 3 each of those looks its algorithm up in the provider store, behind
// a lock all threads share. That bookkeeping costs more than the crypto and
// keeps read connections on different threads from scaling.
//
// UseKeptPageContexts() replaces the library's per-page AES-256-CBC and
// HMAC-SHA1 steps with ones that keep their contexts per thread (keyed once,
// only the IV or the message changes per page). The bytes written and the
// pages accepted are exactly the library's; anything but AES-256-CBC with a
// 32-byte key goes to the library's own step. It does nothing unless the
// linked library is the SQLCipher 3 whose provider table it knows.

namespace platform {

// Installs the kept-context steps once per process; later calls only report.
// Call before the first keyed connection opens (connections opened earlier
// keep the library's steps). Returns whether the kept steps are in use.
bool UseKeptPageContexts();

} // namespace platform
