#include "keyderivations.h"

#include <dlfcn.h>

#include <atomic>

namespace
{

std::atomic<int> g_derivations{0};

} // namespace

/**
 * SQLCipher's key derivation on its way to the crypto library: the
 * password's key takes thousands of iterations; the key of a page's check
 * value takes two.
 */
extern "C" int PKCS5_PBKDF2_HMAC_SHA1(const char *pass, int passlen, const unsigned char *salt,
                                      int saltlen, int iter, int keylen, unsigned char *out)
{
    using Derive =
        int (*)(const char *, int, const unsigned char *, int, int, int, unsigned char *);
    static const auto derive = reinterpret_cast<Derive>(dlsym(RTLD_NEXT, "PKCS5_PBKDF2_HMAC_SHA1"));
    if (iter > 2)
        g_derivations.fetch_add(1);
    return derive ? derive(pass, passlen, salt, saltlen, iter, keylen, out) : 0;
}

int tolvane::testing::keyDerivations()
{
    return g_derivations.load();
}
