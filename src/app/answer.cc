#include "app/answer.h"

namespace yomidex {

bool Answerer::answer(std::string_view typed) {
  Query query = classifyQuery(typed, dictionary_.loose());
  failure_ = dictionary_.find(query, writer_.detail(), hits_);
  foundNothing_ = foundNothing_ || (failure_.ok() && hits_.empty());
  if (failure_.ok() && order_ == AnswerOrder::kBest) putBestFirst(query, hits_);
  AnsweredQuery answered{typed, query.kind == QueryKind::kPattern ||
                                    query.kind == QueryKind::kEnglish || dictionary_.loose()};
  return failure_.ok() && writer_.write(answered, hits_, out_);
}

}  // namespace yomidex
