#include "input/text_source.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

namespace sensor_grid {
namespace {

// A file name as a message shows it: as typed, or in quotes when it holds a space, a quote or
// a character that would not show (escaped, so that the message stays on one line).
std::string shown_name(std::string_view name) {
  const auto plain = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte != 0x7F && c != '"';
  };
  if (!name.empty() && std::all_of(name.begin(), name.end(), plain)) return std::string(name);
  std::string text = "\"";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"') {
      text += "\\\"";
    } else if (byte < 0x20 || byte == 0x7F) {
      const char digits[] = "0123456789ABCDEF";
      text += {'\\', 'x', digits[byte >> 4], digits[byte & 15]};
    } else {
      text += c;
    }
  }
  return text + "\"";
}

std::string cannot_read(std::string_view what, int error) {
  return "cannot read " + std::string(what) + ": " +
         (error != 0 ? std::strerror(error) : "the read failed");
}

std::string too_long(std::string_view what, std::size_t most) {
  return "cannot read " + std::string(what) + ": it holds more than " +
         std::to_string(most >> 20) + " MiB";
}

}  // namespace

TextReading read_text_file(const std::string& name, std::size_t most) {
  errno = 0;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"),
                                                             &std::fclose);
  if (!file) return {{}, cannot_read(shown_name(name), errno)};
  TextReading result;
  char buffer[65536];
  std::size_t size = 0;
  while ((size = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    if (result.text.size() + size > most) return {{}, too_long(shown_name(name), most)};
    result.text.append(buffer, size);
  }
  if (std::ferror(file.get()) != 0) return {{}, cannot_read(shown_name(name), errno)};
  return result;
}

std::string read_refusal(std::string_view name, int error) {
  return name == "-" ? "cannot read standard input" : cannot_read(shown_name(name), error);
}

TextReading read_argument_text(std::string_view argument, std::istream& in, std::size_t most) {
  if (!argument.starts_with('@')) return {std::string(argument), {}};
  const std::string_view name = argument.substr(1);
  if (name.empty()) {
    return {{},
            "cannot read a file: \"@\" must be followed by its name, or by - for standard input"};
  }
  if (name != "-") return read_text_file(std::string(name), most);
  TextReading result;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    const auto size = static_cast<std::size_t>(in.gcount());
    if (result.text.size() + size > most) return {{}, too_long("standard input", most)};
    result.text.append(buffer, size);
  }
  if (in.bad()) return {{}, read_refusal("-", 0)};
  return result;
}

}  // namespace sensor_grid
