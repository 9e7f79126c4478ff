// Test helper: a stand-in for the converter. Tests copy it under the
// converter's name into a folder on PATH. It appends its first argument and a
// line feed to "converter-arg" in the current directory, says "converting
// <argument>" on standard output and "said <argument>" on standard error,
// and exits with the status given in the environment variable
// BAKE_FAKE_CONVERTER_STATUS (0 when unset).
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (std::FILE* file = std::fopen("converter-arg", "ab")) {
    std::fprintf(file, "%s\n", argc > 1 ? argv[1] : "");
    std::fclose(file);
  }
  std::printf("converting %s\n", argc > 1 ? argv[1] : "");
  std::fprintf(stderr, "said %s\n", argc > 1 ? argv[1] : "");
  const char* status = std::getenv("BAKE_FAKE_CONVERTER_STATUS");
  return status != nullptr ? std::atoi(status) : 0;
}
