// The progress dots of a direct table's "Building" line.
//
// A large table prints hundreds of thousands of dots; written one call each,
// they cost more than reading the lines. The dots are gathered and written a
// block at a time, which standard output would have done with them anyway:
// the bytes and their order are the same, and a terminal still sees them come
// in blocks while the table is read.
#ifndef BAKE_DIRECTTABLE_PROGRESS_DOTS_H_
#define BAKE_DIRECTTABLE_PROGRESS_DOTS_H_

#include <cstddef>

#include "buildlib/message_sink.h"

namespace directtable {

class ProgressDots {
 public:
  explicit ProgressDots(buildlib::MessageSink& sink) : sink_(sink) {}
  ProgressDots(const ProgressDots&) = delete;
  ProgressDots& operator=(const ProgressDots&) = delete;
  // Says the dots still pending.
  ~ProgressDots() { Flush(); }

  void Add() {
    if (++pending_ == kBlock) Flush();
  }
  // Says the pending dots now: before any other output of the table.
  void Flush();

  // The most dots held back at a time.
  static constexpr size_t kBlock = 1024;

 private:
  buildlib::MessageSink& sink_;
  size_t pending_ = 0;
};

}  // namespace directtable

#endif  // BAKE_DIRECTTABLE_PROGRESS_DOTS_H_
