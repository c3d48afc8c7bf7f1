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

#include "dictionary/answer.h"
#include "dictionary/lookups.h"

namespace yomidex {

// Adds to the hits of `answer` the entries its query finds as a conjugated
// word, nearest dictionary form first and each in index order, but for those
// it already holds; each filled in as `detail` asks, its senses parsed and
// kept. `loose`: the lookups are loose.
void findDeinflectedHits(Lookups& lookups, bool loose, HitDetail detail, Answer& answer);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_DEINFLECTED_HITS_H_
