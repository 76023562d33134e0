#pragma once

namespace tolvane::testing
{

/**
 * How many times SQLCipher has derived a password's key in this process so
 * far, counted where it asks the crypto library, so that the connections of
 * the component library count as the program's own do. (The key of a page's
 * check value, derived for every connection from that key, is not counted.)
 */
int keyDerivations();

} // namespace tolvane::testing
