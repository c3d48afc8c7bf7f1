// The senses of a gloss written in edict's conventions:
//
//   /(v1,vt) (1) to eat/(2) to live on (e.g. a salary)/to live off/(P)/
//
// A gloss is fields between slashes. A field may begin with groups in
// parentheses (or braces, for a field of use such as {comp}), each a list of
// tags split by commas; a group that is a number, "(2)", begins a new sense.
// A tag that names a part of speech (v1, n, adj-i, v5k-s, ...) belongs to the
// sense's `pos`, any other known tag (uk, abbr, col, comp, ...) to its
// `misc`; the tag P marks the entry as common and belongs to neither. A
// group that holds anything but known tags and numbers is no group of tags:
// it and the rest of its field are gloss text. What is left of a field is one
// gloss of the sense. A field that is an entry's number in edict2 (EntL...)
// is dropped.
//
// A sense without part-of-speech tags of its own takes those of the sense
// before it, as edict means it. Text that does not follow the conventions (no
// slashes, say) is one sense whose one gloss is all of it: parsing never
// fails. The parts are views into the gloss parsed.
//
// A store of senses holds those of any number of glosses (the entries of a
// whole answer) in a few arrays: parsing one more gloss allocates nothing
// once the arrays have grown, however many glosses came before.

#ifndef YOMIDEX_DICTIONARY_GLOSS_SENSES_H_
#define YOMIDEX_DICTIONARY_GLOSS_SENSES_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace yomidex {

// A run of a sense's tags or glosses, in the store that holds it.
class Views {
 public:
  Views() = default;
  Views(const std::string_view* first, const std::string_view* last) : first_(first), last_(last) {}

  const std::string_view* begin() const { return first_; }
  const std::string_view* end() const { return last_; }
  std::size_t size() const { return static_cast<std::size_t>(last_ - first_); }
  bool empty() const { return first_ == last_; }
  std::string_view operator[](std::size_t i) const { return first_[i]; }

  friend bool operator==(Views a, Views b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator!=(Views a, Views b) { return !(a == b); }

 private:
  const std::string_view* first_ = nullptr;
  const std::string_view* last_ = nullptr;
};

struct Sense {
  Views pos;   // parts of speech
  Views misc;  // other tags
  Views glosses;
};

class GlossSenses {
 public:
  // The senses of one parsed gloss: numbers [first, last) in the store.
  struct Range {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    bool common = false;  // edict's (P)
    std::size_t size() const { return last - first; }
  };

  // Forgets every gloss parsed; the storage is kept.
  void clear();

  // Parses `gloss` and keeps its senses after those before. The views stay
  // valid while `gloss` does, and sense() until the next add() or clear().
  Range add(std::string_view gloss);

  // The sense numbered `s`.
  Sense sense(std::size_t s) const;

 private:
  // A sense's parts among parts_: pos from `pos`, misc from `misc`,
  // glosses from `glosses` up to `end`.
  struct Spans {
    std::uint32_t pos, misc, glosses, end;
  };
  // The sense being read, before it is kept.
  struct Reading {
    std::vector<std::string_view> pos, misc, glosses, tags;
  };

  void addField(std::string_view field, Range& range);
  void keepSense(Range& range);

  std::vector<std::string_view> parts_;
  std::vector<Spans> senses_;
  Reading reading_;
};

// Whether `tag` names a part of speech.
bool isPartOfSpeech(std::string_view tag);

// Whether the parts of speech of the senses of `range` make their entry a
// verb or an adjective, whose forms change (a noun that takes する, an
// adjectival noun, do not).
bool inflects(const GlossSenses& senses, GlossSenses::Range range);

// Whether the senses in `range` name grammar alone, each a particle, a
// conjunction, an expression, an interjection or an auxiliary (して,
// すれば, なければなりません): no noun, verb, adjective or adverb.
bool namesGrammarAlone(const GlossSenses& senses, GlossSenses::Range range);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_GLOSS_SENSES_H_
