// The entries a query finds as a conjugated word (--deinflect): the entries
// of every dictionary form the query may be a conjugation of (see
// kana/deinflection.h) whose parts of speech allow that conjugation. A query
// in romaji is read as kana first (loosely, as people type it, where the
// lookups are loose); a query typed in Japanese is worked on as typed, and
// its dictionary forms are looked up by their key and as written. Patterns
// and English find nothing here.
//
// Each hit says how it was reached: the forms undone, from its dictionary
// form outward (Hit::deinflectedForms).

#ifndef YOMIDEX_DICTIONARY_DEINFLECTED_HITS_H_
#define YOMIDEX_DICTIONARY_DEINFLECTED_HITS_H_

#include <deque>
#include <string_view>
#include <vector>

#include "dictionary/hits.h"
#include "dictionary/lookups.h"
#include "dictionary/query.h"

namespace yomidex {

// The forms of each dictionary form found, kept while its hits are used.
using DeinflectedForms = std::deque<std::vector<std::string_view>>;

// Adds to `hits` the entries `query` finds as a conjugated word, nearest
// dictionary form first and each in index order, but for those `hits`
// already holds; each filled in as `detail` asks, its forms kept in `forms`.
void findDeinflectedHits(const Query& query, bool loose, HitDetail detail, Lookups& lookups,
                         Hits& hits, DeinflectedForms& forms);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_DEINFLECTED_HITS_H_
