/*
 * Writes the held-back progress dots as one slice of a constant block of kBlock dots.
 */
#include "directtable/progress_dots.h"

#include <array>
#include <string_view>

namespace directtable {

namespace {

constexpr std::array<char, ProgressDots::kBlock> MakeDots() {
  std::array<char, ProgressDots::kBlock> dots{};
  dots.fill('.');
  return dots;
}

constexpr std::array<char, ProgressDots::kBlock> kDots = MakeDots();

}  // namespace

void ProgressDots::Flush() {
  // Add flushes on reaching kBlock, so the slice never reads past kDots.
  if (pending_ > 0) sink_.Out(std::string_view(kDots.data(), pending_));
  pending_ = 0;
}

}  // namespace directtable
