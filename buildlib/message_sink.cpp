/*
 * Gives every sink its Dots helper and implements RecordingSink, which keeps each call as a
 * Message and replays them unchanged, in order, into another sink.
 */
#include "buildlib/message_sink.h"

#include <algorithm>

namespace buildlib {

void MessageSink::Dots(size_t count) {
  static constexpr char kDots[] = "................................................................";
  for (size_t left = count; left > 0;) {
    // sizeof kDots - 1 is the dots in the literal without its null; a larger count goes out in
    // several Out calls, the last one shorter.
    const size_t some = std::min(left, sizeof kDots - 1);
    Out(std::string_view(kDots, some));
    left -= some;
  }
}

void RecordingSink::Out(std::string_view text) {
  // Progress comes a dot at a time: one message holds a run of it.
  if (!messages_.empty() && messages_.back().kind == Kind::kOut) {
    messages_.back().text += text;
    return;
  }
  // Messages that are not findings carry kTold and a Finding::Warning() that Replay never reads
  // for them.
  messages_.push_back({Kind::kOut, FindingWay::kTold, std::string(text), Finding::Warning()});
}

void RecordingSink::FlushOut() {
  messages_.push_back({Kind::kFlushOut, FindingWay::kTold, std::string(), Finding::Warning()});
}

void RecordingSink::Err(std::string_view text) {
  messages_.push_back({Kind::kErr, FindingWay::kTold, std::string(text), Finding::Warning()});
}

void RecordingSink::Find(FindingWay way, Finding finding, std::string_view printed) {
  messages_.push_back({Kind::kFinding, way, std::string(printed), std::move(finding)});
}

void RecordingSink::Replay(MessageSink& sink) const {
  for (const Message& message : messages_) {
    switch (message.kind) {
      case Kind::kOut:
        sink.Out(message.text);
        break;
      case Kind::kFlushOut:
        sink.FlushOut();
        break;
      case Kind::kErr:
        sink.Err(message.text);
        break;
      case Kind::kFinding:
        sink.Find(message.way, message.finding, message.text);
        break;
    }
  }
}

}  // namespace buildlib
