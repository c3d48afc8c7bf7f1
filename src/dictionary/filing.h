// Filing many entries at once. Filing one entry inserts it after every entry
// with an equal key; filing a sequence does that for each in turn. Here the
// entries travel as detached container nodes, and the same order comes from a
// sort on their keys that keeps equal keys in turn, and insertion at the end
// of the container: no search of the tree for each entry, no copy of one.

#ifndef YOMIDEX_DICTIONARY_FILING_H_
#define YOMIDEX_DICTIONARY_FILING_H_

#include <type_traits>
#include <vector>

#include "dictionary/dictionary_entry.h"

namespace yomidex {

// EntryStore and ReadingIndex are the same type, so a node taken from one can
// be filed in the other.
using EntryNode = EntryStore::node_type;
static_assert(std::is_same_v<EntryNode, ReadingIndex::node_type>);

// A detached node holding an empty entry under the empty key.
EntryNode makeEntryNode();

// Files `nodes` into `container` under their keys, as if each were filed in
// turn in the order of the vector.
void fileInOrder(std::vector<EntryNode>& nodes,
                 std::multimap<std::string, DictionaryEntry>& container);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_FILING_H_
