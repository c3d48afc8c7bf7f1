/*
 * Chooses between the ranks loaded with an index file and ranks computed afresh. startAgain() sets
 * the candidates for a new index, and the next ranksOf() compares their recorded source with the
 * word order file's present identity, reading that file's text only when the two differ. What is
 * learned of the word order, failures included, is cached for the object's lifetime, while the
 * chosen ranks last until startAgain() is called again.
 */
#include "dictionary/rank_source.h"

#include <utility>

#include "util/file_identity.h"
#include "util/text_file.h"
#include "util/user_cache.h"

namespace yomidex {

const WordOrderSource& RankSource::namedWordOrder() {
  if (namedWordOrder_) return *namedWordOrder_;
  // Filled before the lookup, so a path that is empty or not found leaves an empty source as the
  // cached answer and is not looked up again.
  namedWordOrder_.emplace();
  FileIdentity identity;
  if (wordOrderPath_.empty()) return *namedWordOrder_;
  Status found = identityOf(wordOrderPath_, identity);
  if (found.ok()) {
    namedWordOrder_ = WordOrderSource{identity, resolvedPathOf(wordOrderPath_)};
  } else {
    // Held back rather than reported here: when ranks have to be made, wordOrder() tries the file
    // itself and reports its own failure.
    unfound_ = "the word order " + wordOrderPath_ + " is not used: " + found.message();
  }
  return *namedWordOrder_;
}

bool RankSource::byNamedWordOrder(const EntryRanks* ranks) {
  return ranks != nullptr && ranks->source() == namedWordOrder();
}

const WordOrder& RankSource::wordOrder(WordOrderSource& source) {
  if (wordOrder_) return *wordOrder_;
  wordOrder_ = std::make_unique<const WordOrder>();
  if (wordOrderPath_.empty()) return *wordOrder_;
  TextBuffer text;
  FileIdentity identity;
  Status read =
      readRegularTextFile(wordOrderPath_, text, WordOrder::kMostTextBytes, false, &identity);
  if (!read.ok()) {
    report_.push_back("the word order " + wordOrderPath_ + " is not used: " + read.message());
    return *wordOrder_;
  }
  // The identity comes from the read itself, so it describes the text in use even if the file
  // changed after namedWordOrder() looked.
  source = WordOrderSource{identity, resolvedPathOf(wordOrderPath_)};
  wordOrder_ = std::make_unique<const WordOrder>(std::move(text));
  report_.push_back("word order read from " + wordOrderPath_ + " (" +
                    std::to_string(wordOrder_->readingCount()) + " readings)");
  return *wordOrder_;
}

void RankSource::startAgain(std::shared_ptr<EntryRanks> fileRanks, std::string file) {
  fileRanks_ = std::move(fileRanks);
  file_ = std::move(file);
  // Copied from the member, since the parameter has been moved from.
  kept_ = fileRanks_;
  ranks_.reset();
}

EntryRanks& RankSource::ranksOf(const ReadingIndex& index, bool keep, bool& madeToKeep) {
  madeToKeep = false;
  // Later calls leave `madeToKeep` false, so newly kept ranks are announced once.
  if (ranks_) return *ranks_;
  if (byNamedWordOrder(fileRanks_.get())) {
    ranks_ = fileRanks_;
    // Ranks made by no word order, where the one named cannot be found.
    if (!unfound_.empty()) report_.push_back(unfound_);
    report_.push_back("entry ranks read from " + file_);
    return *ranks_;
  }
  // Where the word order cannot be read, the ranks are by none, and kept
  // as long as it is as it was.
  WordOrderSource source = namedWordOrder();
  const WordOrder& order = wordOrder(source);
  ranks_ = std::make_shared<EntryRanks>(index, order, source);
  if (!keep) return *ranks_;
  // Completed before kept_ is replaced, because kept_ must hold only complete ranks.
  ranks_->makeAll();
  kept_ = ranks_;
  madeToKeep = true;
  return *ranks_;
}

std::unique_ptr<EntryRanks> RankSource::makeAll(const ReadingIndex& index) {
  WordOrderSource source = namedWordOrder();
  const WordOrder& order = wordOrder(source);
  auto ranks = std::make_unique<EntryRanks>(index, order, source);
  ranks->makeAll();
  return ranks;
}

}  // namespace yomidex
