#include "foundation/hash_dictionary.h"

namespace foundation {

namespace {
// Primes near doubling steps, the ladder the dictionaries grow along.
constexpr int kLadder[] = {53,       97,       193,       389,       769,       1543,     3079,
                           6151,     12289,    24593,     49157,     98317,     196613,   393241,
                           786433,   1572869,  3145739,   6291469,   12582917,  25165843, 50331653,
                           100663319, 201326611, 402653189, 805306457, 1610612741};
}  // namespace

int NextHashPrime(int count) {
  for (int p : kLadder)
    if (p > count) return p;
  return kLadder[sizeof(kLadder) / sizeof(kLadder[0]) - 1];
}

}  // namespace foundation
