#include "app/answer.h"

namespace yomidex {

bool Answerer::answer(std::string_view typed) {
  Query query = classifyQuery(typed, dictionary_.loose());
  failure_ = dictionary_.find(query, writer_.needsLines(), hits_);
  return failure_.ok() && writer_.write(hits_, out_);
}

}  // namespace yomidex
