// MessageSink: where everything a builder run says goes, in the order it is
// said: progress on standard output, the run's own lines on standard error,
// and findings (buildlib/finding.h), each with its printed text.
//
// Library code never prints: it says what it has to say to the sink its run
// hands down. The program frame owns the console sink (console_sink.h),
// which writes both streams and the diagnostics file. Work done on a worker
// ahead of its turn says its messages into a RecordingSink, which its owner
// replays into the run's sink in the table's turn, so that the console shows
// the same bytes in the same order with threads or without.
#ifndef BAKE_BUILDLIB_MESSAGE_SINK_H_
#define BAKE_BUILDLIB_MESSAGE_SINK_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "buildlib/finding.h"

namespace buildlib {

// How a finding comes with its printed text.
enum class FindingWay : uint8_t {
  kTold,        // printed on standard error
  kHeld,        // printed on standard error; its located line is to follow
  kLocated,     // printed on standard error; the located line of the error held, if any
  kPrintedOut,  // printed on standard output by the sink's caller (Out) just before
};

class MessageSink {
 public:
  MessageSink() = default;
  virtual ~MessageSink() = default;
  MessageSink(const MessageSink&) = delete;
  MessageSink& operator=(const MessageSink&) = delete;

  // Bytes for standard output, as given: progress and the family's lines.
  virtual void Out(std::string_view text) = 0;
  // What standard output holds goes out now, before what follows on
  // standard error.
  virtual void FlushOut() = 0;
  // A line of the run's own on standard error that is no finding (the
  // warning summary, where to learn more).
  virtual void Err(std::string_view text) = 0;
  // A finding and its printed text.
  virtual void Find(FindingWay way, Finding finding, std::string_view printed) = 0;

  // `count` progress dots.
  void Dots(size_t count);
  // Find with each way.
  void Tell(Finding finding, std::string_view printed) { Find(FindingWay::kTold, std::move(finding), printed); }
  void Hold(Finding finding, std::string_view printed) { Find(FindingWay::kHeld, std::move(finding), printed); }
  void TellLocated(Finding finding, std::string_view printed) {
    Find(FindingWay::kLocated, std::move(finding), printed);
  }
  // A finding the caller printed on standard output (Out) just before.
  void Record(Finding finding, std::string_view printed) {
    Find(FindingWay::kPrintedOut, std::move(finding), printed);
  }
};

// A sink that keeps what it is told, for its owner to replay into another
// sink in order (Replay), as many times as wanted, or to drop.
class RecordingSink final : public MessageSink {
 public:
  void Out(std::string_view text) override;
  void FlushOut() override;
  void Err(std::string_view text) override;
  void Find(FindingWay way, Finding finding, std::string_view printed) override;

  // Says everything kept into `sink`, in the order it came.
  void Replay(MessageSink& sink) const;
  bool empty() const { return messages_.empty(); }
  void Clear() { messages_.clear(); }

 private:
  enum class Kind : uint8_t { kOut, kFlushOut, kErr, kFinding };
  struct Message {
    Kind kind;
    FindingWay way;
    std::string text;
    Finding finding;
  };
  std::vector<Message> messages_;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_MESSAGE_SINK_H_
