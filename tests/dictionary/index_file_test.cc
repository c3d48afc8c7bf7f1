#include "dictionary/index_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/dictionary_loader.h"
#include "dictionary/gloss_search.h"
#include "dictionary/headword_index.h"
#include "dictionary/index_file_format.h"
#include "dictionary/key_search.h"
#include "dictionary/reading_index_builder.h"
#include "dictionary/word_order.h"
#include "kana/romaji_fold.h"
#include "testing/dictionary_invariants.h"
#include "testing/euc_jp.h"
#include "testing/index_file_round_trip.h"
#include "testing/index_of_text.h"
#include "testing/reference_model.h"
#include "util/byte_hash.h"
#include "util/checksum.h"
#include "util/little_endian.h"

namespace yomidex {
namespace {

namespace fs = std::filesystem;
using test::euc;
using test::Listing;
using test::settledSource;

const std::string kDictionary =
    euc("# comment\n"
        "切手 【きって】 postage stamp\n"
        "今日 【きょう】 today\n"
        "京 【きょう】 capital\n"
        "珈琲 【コーヒー】 coffee\n"
        "「本」屋 【ほんや】 book「shop」\n"
        "抹茶 【まっちゃ】 green tea\n");

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// What a file's index answers: its listing and the loose keys of every key;
// nothing when a read finds it damaged.
std::optional<std::pair<Listing, std::vector<std::vector<std::size_t>>>> answersOf(
    const OpenedIndexFile& opened) {
  try {
    Listing listing = test::listingOf(opened.index);
    std::vector<std::vector<std::size_t>> loose;
    for (std::size_t k = 0; k < opened.index.keyCount() && opened.hasLoose; ++k) {
      loose.push_back(opened.loose.keysMatching(opened.index, opened.index.key(k)));
    }
    return std::make_pair(listing, loose);
  } catch (const DamagedBytes&) {
    return std::nullopt;
  }
}

class IndexFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    index_ = test::indexOfText(kDictionary);
    loose_ = LooseIndex(index_);
    path_ = test::temporaryPath(".ydx");
    ASSERT_TRUE(writeIndexFile(path_, index_, {&loose_}, settledSource()).ok());
    bytes_ = readFile(path_);
    OpenedIndexFile opened;
    ASSERT_TRUE(openIndexFile(path_, IndexFilePlace::kBeside, settledSource(), opened).ok());
    expected_ = *answersOf(opened);
  }
  void TearDown() override { fs::remove_all(path_); }

  // Opens `bytes` as an index file: either it is refused, or every answer
  // it gives is the one the intact file gives, or a read finds it damaged.
  void expectRefusedOrRight(const std::string& bytes, const std::string& what) {
    writeFile(path_, bytes);
    OpenedIndexFile opened;
    if (!openIndexFile(path_, IndexFilePlace::kBeside, settledSource(), opened).ok()) return;
    auto answers = answersOf(opened);
    if (answers) {
      EXPECT_EQ(*answers, expected_) << what;
    }
  }

  ReadingIndex index_;
  LooseIndex loose_;
  std::string path_;
  std::string bytes_;
  std::pair<Listing, std::vector<std::vector<std::size_t>>> expected_;
};

// `bytes` with the number at `at` set to `value`, of `width` bytes.
std::string withNumber(std::string bytes, std::size_t at, std::uint64_t value, std::size_t width) {
  if (width == 8) putLittleEndian(bytes.data() + at, value);
  if (width == 4) putLittleEndian(bytes.data() + at, static_cast<std::uint32_t>(value));
  return bytes;
}

TEST_F(IndexFileTest, AnswersAsTheIndexItWasWrittenFrom) {
  EXPECT_EQ(expected_.first, test::listingOf(index_));
  ASSERT_EQ(expected_.second.size(), index_.keyCount());
  for (std::size_t k = 0; k < index_.keyCount(); ++k) {
    EXPECT_EQ(expected_.second[k], loose_.keysMatching(index_, index_.key(k)));
  }
  EXPECT_LE(bytes_.size(), kDictionary.size() * 3 / 2 + 4096);
}

TEST_F(IndexFileTest, AFileWithoutTheLooseIndexHasNone) {
  ASSERT_TRUE(writeIndexFile(path_, index_, {}, settledSource()).ok());
  OpenedIndexFile opened;
  ASSERT_TRUE(openIndexFile(path_, IndexFilePlace::kBeside, settledSource(), opened).ok());
  EXPECT_FALSE(opened.hasLoose);
  EXPECT_EQ(test::listingOf(opened.index), expected_.first);
}

TEST_F(IndexFileTest, OnlyForTheDictionaryAsItWasRecorded) {
  const struct {
    const char* change;
    std::uint64_t FileIdentity::*field;
  } kNumbers[] = {{"device", &FileIdentity::device},
                  {"file number (replaced by rename)", &FileIdentity::fileNumber},
                  {"size", &FileIdentity::size}};
  for (const auto& c : kNumbers) {
    IndexSource now = settledSource();
    now.identity.*c.field += 1;
    OpenedIndexFile opened;
    EXPECT_EQ(openIndexFile(path_, IndexFilePlace::kBeside, now, opened).code(),
              Status::Code::kUnusable)
        << c.change;
  }
  const struct {
    const char* change;
    std::int64_t FileIdentity::*field;
  } kTimes[] = {{"content time", &FileIdentity::modifiedNs},
                {"status time (touch -r)", &FileIdentity::changedNs}};
  for (const auto& c : kTimes) {
    IndexSource now = settledSource();
    now.identity.*c.field += 1;
    OpenedIndexFile opened;
    EXPECT_EQ(openIndexFile(path_, IndexFilePlace::kBeside, now, opened).code(),
              Status::Code::kUnusable)
        << c.change;
  }
}

TEST_F(IndexFileTest, OnlyForTheCharsetTheDictionaryWasReadIn) {
  IndexSource utf8 = settledSource();
  utf8.charset = Charset::kUtf8;
  OpenedIndexFile opened;
  EXPECT_EQ(openIndexFile(path_, IndexFilePlace::kBeside, utf8, opened).code(),
            Status::Code::kUnusable);
  ASSERT_TRUE(writeIndexFile(path_, index_, {&loose_}, utf8).ok());
  EXPECT_TRUE(openIndexFile(path_, IndexFilePlace::kBeside, utf8, opened).ok());
  EXPECT_EQ(openIndexFile(path_, IndexFilePlace::kBeside, settledSource(), opened).code(),
            Status::Code::kUnusable);
}

TEST_F(IndexFileTest, ADictionaryChangedJustBeforeWritingNeedsItsTextChecked) {
  IndexSource settled = settledSource();
  OpenedIndexFile opened;
  ASSERT_TRUE(openIndexFile(path_, IndexFilePlace::kBeside, settled, opened).ok());
  EXPECT_FALSE(opened.needsTextCheck);

  IndexSource fresh = settled;
  fresh.identity.changedNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
  ASSERT_TRUE(writeIndexFile(path_, index_, {&loose_}, fresh).ok());
  ASSERT_TRUE(openIndexFile(path_, IndexFilePlace::kBeside, fresh, opened).ok());
  EXPECT_TRUE(opened.needsTextCheck);
  EXPECT_EQ(opened.textDigest, textDigestOf(TextBuffer::copyOf(kDictionary).view()));
}

// Entry ranks are kept whole, with the word order they were made by; those
// of a word order changed just before the file was written are not used.
TEST_F(IndexFileTest, EntryRanksAreKeptWithTheirWordOrder) {
  WordOrder order(TextBuffer::copyOf(euc("きょう /今日/京/\n")));
  std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  WordOrderSource settled{settledSource().identity, "/usr/share/skk/order"};
  WordOrderSource fresh = settled;
  fresh.identity.changedNs = now;
  const struct {
    const char* what;
    WordOrderSource source;
    bool whole;
    bool used;
  } kCases[] = {
      {"by a word order", settled, true, true},
      {"by none", {}, true, true},
      {"by a word order changed just now", fresh, true, false},
      {"not all made", settled, false, false},
  };
  for (const auto& c : kCases) {
    EntryRanks ranks(index_, order, c.source);
    if (c.whole) ranks.makeAll();
    ASSERT_TRUE(
        writeIndexFile(path_, index_, {&loose_, nullptr, nullptr, &ranks}, settledSource()).ok());
    OpenedIndexFile opened;
    ASSERT_TRUE(openIndexFile(path_, IndexFilePlace::kBeside, settledSource(), opened).ok());
    ASSERT_EQ(opened.ranks != nullptr, c.used) << c.what;
    if (!c.used) continue;
    EXPECT_EQ(opened.ranks->source(), c.source) << c.what;
    for (std::uint32_t p = 0; p < index_.size(); ++p) {
      EXPECT_EQ(opened.ranks->rankOf(p), ranks.rankOf(p)) << c.what;
    }
    EXPECT_THROW(opened.ranks->rankOf(static_cast<std::uint32_t>(index_.size())), DamagedBytes);
  }
}

TEST_F(IndexFileTest, TruncatedOrDamagedFilesAreRefusedOrFoundDamaged) {
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{255}, std::size_t{256},
                           bytes_.size() / 3, bytes_.size() / 2, bytes_.size() - 1}) {
    expectRefusedOrRight(bytes_.substr(0, size), "cut to " + std::to_string(size));
  }
  expectRefusedOrRight(bytes_ + "x", "a byte more");
  for (std::size_t at = 0; at < bytes_.size(); at += 7) {
    std::string damaged = bytes_;
    damaged[at] ^= 0x10;
    expectRefusedOrRight(damaged, "bit flipped at " + std::to_string(at));
  }
}

TEST_F(IndexFileTest, OtherVersionsByteOrdersAndFieldsOutOfRangeAreRefused) {
  constexpr Status::Code kUnusable = Status::Code::kUnusable;
  constexpr Status::Code kDamaged = Status::Code::kDamaged;
  const struct {
    const char* what;
    std::size_t at;
    std::uint64_t value;
    std::size_t width;
    Status::Code why;
  } kCases[] = {
      // clang-format off
      {"another version", header::kVersion, kIndexFileVersion + 1, 4, kUnusable},
      {"the other byte order", header::kByteOrder, 0x04030201, 4, kUnusable},
      {"another block size", header::kBlockSizeField, kBlockSize * 2, 4, kUnusable},
      {"a file size not its own", header::kFileSize, 12345, 8, kUnusable},
      {"keys past 32 bits", header::kKeyCount, std::uint64_t{1} << 40, 8, kDamaged},
      {"more keys than there are", header::kKeyCount, 1000, 8, kDamaged},
      {"more entries than there are", header::kEntryCount, 1000, 8, kDamaged},
      {"slots not a power of two", header::kSlotCount, 100, 8, kDamaged},
      {"a section past the end", header::kSections + 16 * kTextSection, 1ull << 40, 8, kDamaged},
      {"a section inside the header", header::kSections + 16 * kKeysSection, 8, 8, kDamaged},
      {"a section too long", header::kSections + 16 * kArenaSection + 8, 1ull << 40, 8, kDamaged},
      {"data offset past the end", header::kDataOffset, 1ull << 40, 8, kDamaged},
      {"data offset unaligned", header::kDataOffset, 300, 8, kDamaged},
      // clang-format on
  };
  ASSERT_EQ(test::resealed(bytes_), bytes_);
  for (const auto& c : kCases) {
    std::string forged = withNumber(bytes_, c.at, c.value, c.width);
    // With the data offset out of range, no block checksums can be made.
    writeFile(path_, c.at == header::kDataOffset ? forged : test::resealed(forged));
    OpenedIndexFile opened;
    EXPECT_EQ(openIndexFile(path_, IndexFilePlace::kBeside, settledSource(), opened).code(), c.why)
        << c.what;
  }
}

TEST_F(IndexFileTest, OffsetsOutOfRangeInAFileMadeByHandAreFoundWhenRead) {
  auto section = [&](Section s, std::size_t field) {
    return getLittleEndian<std::uint64_t>(bytes_.data() + header::kSections + 16 * s + field);
  };
  const struct {
    const char* what;
    std::uint64_t at;
  } kCases[] = {
      // clang-format off
      {"a key's offset", section(kKeysSection, 0)},
      {"a key's size", section(kKeysSection, 0) + 4},
      {"a key's end of run", section(kKeysSection, 0) + 8},
      {"a gloss offset", section(kGlossesSection, 0)},
      {"a loose key", section(kLooseNextSection, 0) + 4},
      // clang-format on
  };
  for (const auto& c : kCases) {
    writeFile(path_, test::resealed(withNumber(bytes_, c.at, 0xFFFFFFF0, 4)));
    OpenedIndexFile opened;
    if (!openIndexFile(path_, IndexFilePlace::kBeside, settledSource(), opened).ok()) continue;
    EXPECT_FALSE(answersOf(opened).has_value()) << c.what;
  }
  // Every slot of the loose table taken: a lookup ends all the same.
  std::string full = bytes_;
  for (std::uint64_t at = section(kLooseSlotsSection, 0);
       at < section(kLooseSlotsSection, 0) + section(kLooseSlotsSection, 8); at += 8) {
    putLittleEndian(full.data() + at, std::uint64_t{0x0000000100000001});
  }
  writeFile(path_, test::resealed(full));
  OpenedIndexFile opened;
  ASSERT_TRUE(openIndexFile(path_, IndexFilePlace::kBeside, settledSource(), opened).ok());
  EXPECT_THROW(opened.loose.keysMatching(opened.index, "nothing"), DamagedBytes);
}

// Files made by hand: the file written for an index, its bytes changed,
// resealed and opened.
class IndexFileMadeByHand : public ::testing::Test {
 protected:
  // Opens the file written for `index` (and `loose`, where given) once
  // `forge` has changed its bytes.
  void openForged(const ReadingIndex& index, const std::function<void(std::string&)>& forge,
                  const LooseIndex* loose = nullptr) {
    std::string path = test::temporaryPath(".ydx");
    ASSERT_TRUE(writeIndexFile(path, index, {loose}, settledSource()).ok());
    std::string bytes = readFile(path);
    forge(bytes);
    writeFile(path, test::resealed(bytes));
    ASSERT_TRUE(openIndexFile(path, IndexFilePlace::kBeside, settledSource(), opened_).ok());
    fs::remove(path);
  }

  // Where section `s` begins in `bytes`.
  static std::uint64_t sectionOf(const std::string& bytes, Section s) {
    return getLittleEndian<std::uint64_t>(bytes.data() + header::kSections + 16 * s);
  }

  OpenedIndexFile opened_;
};

// A file made by hand whose entries all point at one long gloss: every
// read of glosses or lines for many entries (an answer, an English search,
// the words as written) stops as soon as it has read more than distinct
// entries can hold, rather than read that gloss once per entry.
TEST_F(IndexFileMadeByHand, EntriesSharingOneLongGlossAreFoundWhenRead) {
  std::string text = euc("長 【ながい】 ") + std::string(20000, 'x') + "\n";
  for (int i = 0; i < 200; ++i) text += euc("語 【ご】 word\n");
  ReadingIndex index = test::indexOfText(text);
  std::uint32_t longGloss = index.glossOffset(index.find("nagai").first);
  openForged(index, [&](std::string& bytes) {
    for (std::size_t i = 0; i < index.size(); ++i) {
      putLittleEndian(bytes.data() + sectionOf(bytes, kGlossesSection) + 4 * i, longGloss);
    }
  });
  const ReadingIndex& forged = opened_.index;
  GlossOrder order(forged);
  Hits hits;
  EXPECT_THROW(entriesWithWords(forged, order, {"x"}, hits), DamagedBytes);
  EXPECT_THROW(HeadwordIndex(forged, order), DamagedBytes);
  ReadingIndex::ReadBudget budget = ReadingIndex::ReadBudget::ofEntries(forged);
  ReadingIndex::Run all = forged.find("go");
  EXPECT_THROW(for (std::size_t i = all.first; i < all.last; ++i) budget.spend(forged.gloss(i)),
               DamagedBytes);
}

// A file made by hand whose keys all point at the bytes of one long key:
// a scan of the keys stops once it has read more than distinct keys hold.
TEST_F(IndexFileMadeByHand, KeysSharingTheirBytesAreFoundWhenRead) {
  const char* kKana[] = {"か", "き", "く", "け", "こ", "さ", "し", "す", "せ", "そ", "た", "ち"};
  std::string text;
  for (const char* a : kKana) {
    for (const char* b : kKana) text += euc(std::string("語 【") + a + b + "】 word\n");
  }
  std::string longReading;
  std::string longRomaji;
  for (int i = 0; i < 2000; ++i) {
    longReading += "か";
    longRomaji += "ka";
  }
  text += euc("長 【" + longReading + "】 long\n");
  ReadingIndex index = test::indexOfText(text);
  std::size_t longest = index.findKey(longRomaji);
  ASSERT_LT(longest, index.keyCount());
  openForged(index, [&](std::string& bytes) {
    std::uint64_t keys = sectionOf(bytes, kKeysSection);
    std::string longKey = bytes.substr(keys + 12 * longest, 8);  // its offset and size
    for (std::size_t k = 0; k < index.keyCount(); ++k) bytes.replace(keys + 12 * k, 8, longKey);
  });
  EXPECT_THROW(keysMatchingWildcard(opened_.index, "*"), DamagedBytes);
  EXPECT_THROW(FoldedKeys folded(opened_.index), DamagedBytes);
  EXPECT_THROW(LooseIndex loose(opened_.index), DamagedBytes);
}

// The index of 144 readings of two kana and one of 2000 (`repeated` each),
// and the number of the long one's key.
std::pair<ReadingIndex, std::size_t> indexWithALongKey(const std::string& repeated) {
  const char* kKana[] = {"か", "き", "く", "け", "こ", "さ", "し", "す", "せ", "そ", "た", "ち"};
  std::string text;
  for (const char* a : kKana) {
    for (const char* b : kKana) text += euc(std::string("語 【") + a + b + "】 word\n");
  }
  std::string longReading;
  for (int i = 0; i < 2000; ++i) longReading += repeated;
  text += euc("長 【" + longReading + "】 long\n");
  ReadingIndex index = test::indexOfText(text);
  std::size_t longest = 0;
  for (std::size_t k = 0; k < index.keyCount(); ++k) {
    if (index.key(k).size() > index.key(longest).size()) longest = k;
  }
  return {std::move(index), longest};
}

// Keys that overlap: each begins two bytes after the one before, within the
// bytes of one long key, and runs on to its end. Each is a key of its own
// to a search of the key bytes, and together they are far longer than the
// bytes: the searches that read them stop as soon as they have read more
// than distinct keys hold.
TEST_F(IndexFileMadeByHand, OverlappingKeysAreFoundWhenRead) {
  // Keys in kana, searched by patterns; and readings in no kana, every one
  // of which the warning about such a dictionary reads.
  for (std::string repeated : {"か", "漢"}) {
    auto [index, longest] = indexWithALongKey(repeated);
    openForged(index, [&, longest = longest](std::string& bytes) {
      std::uint64_t keys = sectionOf(bytes, kKeysSection);
      std::uint32_t start = getLittleEndian<std::uint32_t>(bytes.data() + keys + 12 * longest);
      std::uint32_t size = getLittleEndian<std::uint32_t>(bytes.data() + keys + 12 * longest + 4);
      for (std::uint32_t k = 0; k < index.keyCount(); ++k) {
        putLittleEndian(bytes.data() + keys + 12 * k, start + 2 * k);
        putLittleEndian(bytes.data() + keys + 12 * k + 4, size - 2 * k);
      }
    });
    // Nor is such a file written again (as a file whose dictionary changed
    // just before it was written is, into the cache) key by key.
    std::vector<ReadingIndex::Key> keys;
    std::string keyBytes;
    EXPECT_THROW(opened_.index.keysInOrder(keys, keyBytes), DamagedBytes);
    if (repeated == "か") {
      ASSERT_TRUE(opened_.index.keysHolding("ka").has_value());
      EXPECT_THROW(keysMatchingWildcard(opened_.index, "*ka*"), DamagedBytes);
      EXPECT_THROW(keysMatchingWildcard(opened_.index, "*kaka"), DamagedBytes);
    } else {
      EXPECT_THROW(noReadingIsKana(opened_.index), DamagedBytes);
    }
  }
}

// A chain of the loose index through every key, each key the bytes of the
// one long key: every key has the fold of the query, and a lookup that
// folded each would read the long key once a key.
TEST_F(IndexFileMadeByHand, ALooseChainThroughKeysSharingTheirBytesIsFoundWhenRead) {
  auto [index, longest] = indexWithALongKey("わ");  // the last key
  ASSERT_EQ(longest, index.keyCount() - 1);
  std::string longKey(index.key(longest));
  LooseIndex loose(index);
  openForged(
      index,
      [&, longest = longest](std::string& bytes) {
        std::uint64_t keys = sectionOf(bytes, kKeysSection);
        std::uint64_t next = sectionOf(bytes, kLooseNextSection);
        std::string shared = bytes.substr(keys + 12 * longest, 8);  // its offset and size
        for (std::uint32_t k = 0; k < index.keyCount(); ++k) {
          bytes.replace(keys + 12 * k, 8, shared);
          putLittleEndian(bytes.data() + next + 4 * k, k == 0 ? LooseIndex::kNoKey : k - 1);
        }
      },
      &loose);
  ASSERT_TRUE(opened_.hasLoose);
  EXPECT_THROW(opened_.loose.keysMatching(opened_.index, longKey), DamagedBytes);
}

// A file whose sizes no dictionary of the size it records gives: a text
// longer than the dictionary, more entries than the text has lines. Each
// would let a file made by hand make an answer longer than any the
// dictionary has; such a file is refused before anything is read.
TEST_F(IndexFileTest, SizesNoDictionaryOfItsSizeGivesAreRefused) {
  std::uint64_t textBytes = index_.checkedText().size();
  const struct {
    std::uint64_t dictionaryBytes;
    Charset charset;
    bool opens;
  } kCases[] = {
      {textBytes, Charset::kEucJp, true},
      {textBytes - 1, Charset::kEucJp, false},
      {textBytes / 2, Charset::kUtf8, true},  // converted: up to twice as long
      {textBytes / 2 - 1, Charset::kUtf8, false},
  };
  for (const auto& c : kCases) {
    IndexSource source = settledSource(c.dictionaryBytes);
    source.charset = c.charset;
    ASSERT_TRUE(writeIndexFile(path_, index_, {&loose_}, source).ok());
    OpenedIndexFile opened;
    EXPECT_EQ(openIndexFile(path_, IndexFilePlace::kBeside, source, opened).ok(), c.opens)
        << c.dictionaryBytes;
  }
  // Many entries on the lines of a few: each entry a line of its own.
  DictionaryBytes bytes(TextBuffer::copyOf("a\tgloss"));
  LargeString keyBytes("a");
  LargeVector<ReadingIndex::Key> keys;
  keys.push_back({0, 1, 1000});
  LargeVector<std::uint32_t> glosses;
  glosses.assign(1000, 2);
  ReadingIndex crowded(std::move(bytes), std::move(keyBytes), std::move(keys), std::move(glosses));
  ASSERT_TRUE(writeIndexFile(path_, crowded, {}, settledSource()).ok());
  OpenedIndexFile opened;
  EXPECT_EQ(openIndexFile(path_, IndexFilePlace::kBeside, settledSource(), opened).code(),
            Status::Code::kDamaged);
}

// A loose table whose every slot but one holds the check of one query's
// fold: the lookup folds a few keys, then takes the table for one made by
// hand rather than fold a key for every slot.
TEST_F(IndexFileTest, ALooseTableOfOneRepeatedCheckIsFoundWhenRead) {
  auto section = [&](Section s, std::size_t field) {
    return getLittleEndian<std::uint64_t>(bytes_.data() + header::kSections + 16 * s + field);
  };
  std::uint64_t check = hashBytes(foldRomaji("nothing")) >> 32;
  std::string forged = bytes_;
  std::uint64_t slots = section(kLooseSlotsSection, 8) / 8;
  for (std::uint64_t s = 0; s + 1 < slots; ++s) {
    std::uint64_t key = s % index_.keyCount();
    putLittleEndian(forged.data() + section(kLooseSlotsSection, 0) + 8 * s,
                    check << 32 | (key + 1));
  }
  putLittleEndian(forged.data() + section(kLooseSlotsSection, 0) + 8 * (slots - 1),
                  std::uint64_t{0});
  writeFile(path_, test::resealed(forged));
  OpenedIndexFile opened;
  ASSERT_TRUE(openIndexFile(path_, IndexFilePlace::kBeside, settledSource(), opened).ok());
  EXPECT_THROW(opened.loose.keysMatching(opened.index, "nothing"), DamagedBytes);
}

// A chain of the loose index that runs through every key, whatever its
// fold: an answer of every entry, were its keys not folded as they are
// read.
TEST_F(IndexFileTest, ALooseChainThroughKeysOfOtherFoldsIsFoundWhenRead) {
  std::uint64_t next =
      getLittleEndian<std::uint64_t>(bytes_.data() + header::kSections + 16 * kLooseNextSection);
  std::string forged = bytes_;
  for (std::uint32_t k = 1; k < index_.keyCount(); ++k) {
    putLittleEndian(forged.data() + next + 4 * k, k - 1);
  }
  writeFile(path_, test::resealed(forged));
  OpenedIndexFile opened;
  ASSERT_TRUE(openIndexFile(path_, IndexFilePlace::kBeside, settledSource(), opened).ok());
  std::string_view last = opened.index.key(opened.index.keyCount() - 1);
  EXPECT_THROW(opened.loose.keysMatching(opened.index, last), DamagedBytes);
}

TEST_F(IndexFileTest, WhatIsNoRegularFileIsRefused) {
  auto why = [&] {
    OpenedIndexFile opened;
    return openIndexFile(path_, IndexFilePlace::kBeside, settledSource(), opened).code();
  };
  fs::remove(path_);
  EXPECT_EQ(why(), Status::Code::kCannotOpen) << "missing";
  fs::create_directory(path_);
  EXPECT_EQ(why(), Status::Code::kUnusable) << "a folder";
  fs::remove(path_);
#if !defined(_WIN32)
  fs::create_symlink("/dev/zero", path_);
  EXPECT_EQ(why(), Status::Code::kUnusable) << "a link to /dev/zero";
  fs::remove(path_);
  {
    std::ofstream huge(path_, std::ios::binary);
    huge.seekp((std::streamoff{1} << 32) + 10);  // sparse: takes no room
    huge.put('x');
  }
  EXPECT_EQ(why(), Status::Code::kUnusable) << "a huge file of zeros";
#endif
}

#if !defined(_WIN32)
TEST_F(IndexFileTest, AFileFarLargerThanItsDictionaryIsRefusedBeforeItIsRead) {
  // A sparse file of 1 TiB that begins with this version's header, its size
  // as the header says: its checksum table alone would be 512 MiB.
  const std::uint64_t kSize = std::uint64_t{1} << 40;
  std::string head = bytes_.substr(0, kHeaderSize);
  putLittleEndian(head.data() + header::kFileSize, kSize);
  {
    std::ofstream huge(path_, std::ios::binary | std::ios::trunc);
    huge << head;
    huge.seekp(static_cast<std::streamoff>(kSize - 1));
    huge.put('\0');
  }
  std::error_code error;
  if (fs::file_size(path_, error) != kSize) GTEST_SKIP() << "no sparse file of 1 TiB here";
  OpenedIndexFile opened;
  EXPECT_EQ(openIndexFile(path_, IndexFilePlace::kBeside, settledSource(), opened).code(),
            Status::Code::kUnusable);
}
#endif

TEST(IndexFileSeeds, TheFuzzersSeedsAreFilesOfThisVersion) {
  // A change of the format leaves the seeds refused at once, and the
  // fuzzer with nothing to start from: they are written anew then.
  std::size_t seeds = 0;
  for (const auto& entry : fs::directory_iterator(YOMIDEX_INDEX_FILE_SEEDS)) {
    OpenedIndexFile opened;
    EXPECT_TRUE(test::openAsIndexFile(readFile(entry.path().string()), opened)) << entry.path();
    ++seeds;
  }
  EXPECT_GT(seeds, 0u);
}

TEST_F(IndexFileTest, WritingWhereNoFileCanBeCreatedLeavesNothing) {
  std::string folder = test::temporaryPath("-missing");
  EXPECT_FALSE(writeIndexFile(folder + "/dict.ydx", index_, {&loose_}, settledSource()).ok());
  EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
}  // namespace yomidex
