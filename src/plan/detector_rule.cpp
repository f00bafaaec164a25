#include "plan/detector_rule.h"

#include <algorithm>
#include <vector>

#include "core/decimal.h"
#include "core/names.h"
#include "core/read_number.h"
#include "core/text.h"

namespace sensor_grid {
namespace {

// NFPA 72's factors for heat detectors on ceilings above 10 ft, in steps of 2 ft.
constexpr HeightStep nfpa72_heat_heights[] = {
    {"3.048", "10", "1"},     {"3.6576", "12", "0.91"}, {"4.2672", "14", "0.84"},
    {"4.8768", "16", "0.77"}, {"5.4864", "18", "0.71"}, {"6.096", "20", "0.64"},
    {"6.7056", "22", "0.58"}, {"7.3152", "24", "0.52"}, {"7.9248", "26", "0.46"},
    {"8.5344", "28", "0.4"},  {"9.144", "30", "0.34"},
};

// The figures as public guides quote the codes; a designer checks them against the edition
// they work to. A rule of another code is one more row.
constexpr DetectorRule rules[] = {
    {.name = "bs5839-smoke",
     .code = "BS 5839-1",
     .detectors = "smoke detectors",
     .range = "7.5",
     .range_source =
         "BS 5839-1:2017, clause 22: no point of a flat ceiling more than 7.5 m from a detector",
     .clearance = "0.5",
     .clearance_source =
         "BS 5839-1:2017, clause 22: detectors at least 500 mm from walls and partitions",
     .ceiling_limit = "10.5",
     .ceiling_source = "BS 5839-1:2017, clause 22: the limits of ceiling height",
     .height_table = {}},
    {.name = "bs5839-heat",
     .code = "BS 5839-1",
     .detectors = "heat detectors of class A1",
     .range = "5.3",
     .range_source =
         "BS 5839-1:2017, clause 22: no point of a flat ceiling more than 5.3 m from a detector",
     .clearance = "0.5",
     .clearance_source =
         "BS 5839-1:2017, clause 22: detectors at least 500 mm from walls and partitions",
     .ceiling_limit = "9",
     .ceiling_source = "BS 5839-1:2017, clause 22: the limits of ceiling height",
     .height_table = {}},
    {.name = "nfpa72-smoke",
     .code = "NFPA 72",
     .detectors = "smoke detectors",
     .range = "6.4008",
     .range_source =
         "NFPA 72 (2019), 17.7.3.2.3.1: every point of the ceiling within 0.7 times the "
         "nominal 30 ft spacing (21 ft)",
     .clearance = "0.1016",
     .clearance_source = "NFPA 72 (2019), 17.6.3.1.3.1: 4 in from a side wall, as for heat "
                         "detectors; 17.7.3.2.1 sets smoke detectors no least distance",
     .ceiling_limit = {},
     .ceiling_source = {},
     .height_table = {}},
    {.name = "nfpa72-heat",
     .code = "NFPA 72",
     .detectors = "heat detectors",
     .range = {},
     .range_source =
         "NFPA 72 (2019), 17.6.3.1.1: every point of the ceiling within 0.7 times the listed "
         "spacing, reduced for high ceilings by table 17.6.3.5.1",
     .clearance = "0.1016",
     .clearance_source = "NFPA 72 (2019), 17.6.3.1.3.1: ceiling-mounted detectors at least 4 in "
                         "from a side wall",
     .ceiling_limit = "9.144",
     .ceiling_source = "NFPA 72 (2019), table 17.6.3.5.1: ceilings up to 30 ft",
     .height_table = nfpa72_heat_heights},
};

// -1, 0 or 1 as a is below, equal to or above b.
int compare(const Decimal& a, const Decimal& b) {
  if (a.digits.empty() || b.digits.empty() || a.negative != b.negative) {
    const int sign_a = a.digits.empty() ? 0 : (a.negative ? -1 : 1);
    const int sign_b = b.digits.empty() ? 0 : (b.negative ? -1 : 1);
    return sign_a < sign_b ? -1 : (sign_a > sign_b ? 1 : 0);
  }
  const int sign = a.negative ? -1 : 1;
  // The power of ten of each leading digit, then the digits from the left.
  const long lead_a = static_cast<long>(a.digits.size()) + a.exponent;
  const long lead_b = static_cast<long>(b.digits.size()) + b.exponent;
  if (lead_a != lead_b) return lead_a < lead_b ? -sign : sign;
  const std::size_t n = std::max(a.digits.size(), b.digits.size());
  for (std::size_t k = 0; k < n; ++k) {
    const char da = k < a.digits.size() ? a.digits[k] : '0';
    const char db = k < b.digits.size() ? b.digits[k] : '0';
    if (da != db) return da < db ? -sign : sign;
  }
  return 0;
}

Decimal decimal_of(std::string_view text) {
  Decimal d;
  parse_decimal(text, d);
  return d;
}

// The exact product of two positive decimals.
Decimal times(const Decimal& a, const Decimal& b) {
  std::vector<int> sum(a.digits.size() + b.digits.size(), 0);
  for (std::size_t i = a.digits.size(); i-- > 0;) {
    for (std::size_t j = b.digits.size(); j-- > 0;) {
      sum[i + j + 1] += (a.digits[i] - '0') * (b.digits[j] - '0');
    }
  }
  for (std::size_t k = sum.size(); k-- > 1;) {
    sum[k - 1] += sum[k] / 10;
    sum[k] %= 10;
  }
  Decimal product;
  product.exponent = a.exponent + b.exponent;
  for (const int digit : sum) {
    if (!product.digits.empty() || digit != 0) product.digits += static_cast<char>('0' + digit);
  }
  while (!product.digits.empty() && product.digits.back() == '0') {
    product.digits.pop_back();
    ++product.exponent;
  }
  return product;
}

// A positive decimal in plain notation: "6.4008", "120", "0.05"; with an exponent ("1.5e-40")
// where the plain form would run to more than a few zeros.
std::string plain(const Decimal& d) {
  if (d.digits.empty()) return "0";
  const long lead = static_cast<long>(d.digits.size()) + d.exponent;
  if (lead > 21 || lead < -5) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    return text + "e" + std::to_string(lead - 1);
  }
  if (d.exponent >= 0) return d.digits + std::string(static_cast<std::size_t>(d.exponent), '0');
  const std::size_t after = static_cast<std::size_t>(-d.exponent);
  if (after < d.digits.size()) {
    const std::size_t before = d.digits.size() - after;
    return d.digits.substr(0, before) + "." + d.digits.substr(before);
  }
  return "0." + std::string(after - d.digits.size(), '0') + d.digits;
}

std::string trimmed(std::string_view text) {
  while (!text.empty() && is_ascii_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_ascii_space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// Reads a height or a spacing in metres: a positive decimal within single precision, or why
// not ("the ceiling \"x\" is not a number").
std::string read_length(std::string_view what, std::string_view text, Decimal& value) {
  const std::string plain_text = trimmed(text);
  float number = 0.0f;
  const NumberEntry entry = read_number(plain_text, number);
  const std::string shown = "\"" + std::string(text) + "\"";
  if (entry == NumberEntry::too_large) return std::string(what) + " " + shown + " is too large";
  if (entry != NumberEntry::value || !parse_decimal(plain_text, value)) {
    return std::string(what) + " " + shown + " is not a number";
  }
  if (value.negative && !value.digits.empty()) {
    return std::string(what) + " of " + plain_text + " m is negative";
  }
  if (value.digits.empty()) return std::string(what) + " of " + plain_text + " m is no height";
  return {};
}

}  // namespace

std::span<const DetectorRule> detector_rules() { return rules; }

const DetectorRule* find_rule(std::string_view name) {
  for (const DetectorRule& rule : rules) {
    if (rule.name == name) return &rule;
  }
  return nullptr;
}

RuleReading apply_rule(std::string_view name, std::optional<std::string_view> ceiling,
                       std::optional<std::string_view> listed_spacing) {
  RuleReading reading;
  const DetectorRule* rule = find_rule(name);
  if (rule == nullptr) {
    std::vector<std::string_view> names;
    for (const DetectorRule& known : rules) names.push_back(known.name);
    const std::string_view nearest = nearest_name(name, names, 4);
    reading.refusal = "unknown rule \"" + std::string(name) + "\": " +
                      (nearest.empty() ? "choose " + either(names, "or")
                                       : "did you mean " + std::string(nearest) + "?");
    return reading;
  }
  AppliedRule& applied = reading.applied;
  applied.rule = rule;
  applied.clearance = rule->clearance;
  Decimal height;
  if (ceiling) {
    reading.refusal = read_length("the ceiling", *ceiling, height);
    if (!reading.ok()) return reading;
    applied.ceiling = plain(height);
    if (!rule->ceiling_limit.empty() && compare(height, decimal_of(rule->ceiling_limit)) > 0) {
      reading.refusal = "the ceiling of " + applied.ceiling + " m is above the " +
                        std::string(rule->ceiling_limit) + " m that " + std::string(rule->code) +
                        " allows for " + std::string(rule->detectors);
      return reading;
    }
  }
  if (rule->height_table.empty()) {
    if (listed_spacing) {
      reading.refusal = std::string(rule->name) + " takes no listed spacing: its range is " +
                        std::string(rule->range) + " m";
      return reading;
    }
    applied.range = rule->range;
    if (!ceiling && !rule->ceiling_limit.empty()) {
      reading.note = "no ceiling height given (--ceiling): " + std::string(rule->code) +
                     " allows " + std::string(rule->detectors) + " up to " +
                     std::string(rule->ceiling_limit) + " m, not checked";
    }
    return reading;
  }
  if (!listed_spacing) {
    reading.refusal = std::string(rule->name) +
                      " needs the detector's listed spacing, in metres (--listed-spacing)";
    return reading;
  }
  if (!ceiling) {
    reading.refusal = std::string(rule->name) +
                      " needs the ceiling height, in metres (--ceiling): the range shrinks "
                      "with it";
    return reading;
  }
  Decimal spacing;
  reading.refusal = read_length("the listed spacing", *listed_spacing, spacing);
  if (!reading.ok()) return reading;
  applied.listed_spacing = plain(spacing);
  // The first row whose height the ceiling does not pass; the limit keeps it within the table.
  const HeightStep* step = &rule->height_table.back();
  for (const HeightStep& row : rule->height_table) {
    if (compare(height, decimal_of(row.up_to)) <= 0) {
      step = &row;
      break;
    }
  }
  applied.factor = step->factor;
  applied.factor_step_feet = step->up_to_feet;
  applied.range = plain(times(times(decimal_of("0.7"), spacing), decimal_of(step->factor)));
  return reading;
}

}  // namespace sensor_grid
