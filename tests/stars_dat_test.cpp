// The shipped star file data/STARS.DAT, read back through the line parser.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/name_tables.h"
#include "catalogue/star_file.h"

namespace bronquel {
namespace {

constexpr double kRadiansToHours = 12.0 / 3.14159265358979;
constexpr double kRadiansToDegrees = 180.0 / 3.14159265358979;

// The raw bytes of the committed star file.
std::string StarFileBytes() {
  std::ifstream in(BRONQUEL_SOURCE_DIR "/data/STARS.DAT", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Given the file bytes, returns the lines without their CR LF ends.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

class StarFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bytes_ = new std::string(StarFileBytes());
    records_ = new std::vector<CatalogueRecord>;
    for (const std::string& line : SplitLines(*bytes_)) records_->push_back(ParseStarLine(line));
  }
  static void TearDownTestSuite() {
    delete bytes_;
    delete records_;
  }

  // The first record with the given 6-character code, or nullptr.
  static const CatalogueRecord* Find(std::string_view code) {
    for (const CatalogueRecord& record : *records_) {
      if (record.Name == code) return &record;
    }
    return nullptr;
  }

  static std::string* bytes_;
  static std::vector<CatalogueRecord>* records_;
};

std::string* StarFileTest::bytes_ = nullptr;
std::vector<CatalogueRecord>* StarFileTest::records_ = nullptr;

TEST_F(StarFileTest, LinesEndInCrLfAndFitTheCatalogue) {
  ASSERT_FALSE(bytes_->empty()) << "data/STARS.DAT missing or empty";
  ASSERT_EQ(bytes_->substr(bytes_->size() - 2), "\r\n");
  // Every CR and every LF belongs to a CR LF pair; no Ctrl-Z anywhere.
  std::size_t crLf = 0;
  for (std::size_t at = bytes_->find("\r\n"); at != std::string::npos;
       at = bytes_->find("\r\n", at + 2)) {
    ++crLf;
  }
  EXPECT_EQ(std::count(bytes_->begin(), bytes_->end(), '\r'), static_cast<std::ptrdiff_t>(crLf));
  EXPECT_EQ(std::count(bytes_->begin(), bytes_->end(), '\n'), static_cast<std::ptrdiff_t>(crLf));
  EXPECT_EQ(bytes_->find('\x1a'), std::string::npos);
  const std::vector<std::string> lines = SplitLines(*bytes_);
  EXPECT_LE(lines.size(), static_cast<std::size_t>(kMaxStars));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_GE(lines[i].size(), kStarLineWidth) << "line " << i + 1 << ": " << lines[i];
  }
}

TEST_F(StarFileTest, BrightestFirstAndEveryCodeHasAConstellation) {
  ASSERT_FALSE(records_->empty());
  for (std::size_t i = 0; i < records_->size(); ++i) {
    const CatalogueRecord& record = (*records_)[i];
    ASSERT_EQ(record.Name.size(), 6u) << "line " << i + 1;
    EXPECT_TRUE(FindConstellation(record.Name.substr(3)).has_value())
        << "line " << i + 1 << ": " << record.Name;
    if (i > 0) {
      EXPECT_LE((*records_)[i - 1].Magnitude, record.Magnitude)
          << "line " << i + 1 << ": " << record.Name;
    }
  }
}

TEST_F(StarFileTest, KnownStarsAtTheirJ2000Places) {
  struct Case {
    const char* code;
    double raHours, raMinutes;  // J2000 right ascension
    double decDegrees;          // J2000 declination, whole degrees with sign
    double decArcMinutes;       // its arc minutes, unsigned
    double magnitude;
  };
  const Case cases[] = {
      {"ALPCMA", 6, 45.149, -16, 42.97, -1.46},  // Sirius
      {"ALPLYR", 18, 36.939, 38, 47.02, 0.03},   // Vega
      {"ALPUMI", 2, 31.818, 89, 15.85, 2.02},    // Polaris
      {"ALPORI", 5, 55.172, 7, 24.42, 0.50},     // Betelgeuse
      {"ALPCAR", 6, 23.952, -52, 41.74, -0.72},  // Canopus
  };
  // 0.1 minute of RA and 1 arc minute of Dec for the catalogues, plus the
  // half step that the file's rounding may add.
  constexpr double kRaToleranceMinutes = 0.15;
  constexpr double kDecToleranceArcMinutes = 1.5;
  constexpr double kMagnitudeTolerance = 0.1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const CatalogueRecord* record = Find(c.code);
    ASSERT_NE(record, nullptr);
    const double raMinutes = record->RightAscension * kRadiansToHours * 60.0;
    EXPECT_NEAR(raMinutes, c.raHours * 60.0 + c.raMinutes, kRaToleranceMinutes);
    const double decSign = c.decDegrees < 0 ? -1.0 : 1.0;
    const double decArcMinutes = c.decDegrees * 60.0 + decSign * c.decArcMinutes;
    EXPECT_NEAR(record->Declination * kRadiansToDegrees * 60.0, decArcMinutes,
                kDecToleranceArcMinutes);
    EXPECT_NEAR(record->Magnitude, c.magnitude, kMagnitudeTolerance);
  }
}

TEST_F(StarFileTest, EveryStarOfTheProperNameTableIsPresent) {
  int starCodes = 0;
  for (const ProperNameEntry& entry : ProperNameTable) {
    if (entry.code.back() == '*') continue;  // planets and the Moon
    ++starCodes;
    EXPECT_NE(Find(entry.code), nullptr) << entry.code << " (" << entry.name << ")";
  }
  EXPECT_EQ(starCodes, 66);
  const CatalogueRecord* beehive = Find("M44CNC");
  ASSERT_NE(beehive, nullptr);
  EXPECT_NEAR(beehive->RightAscension * kRadiansToHours, 8.67, 0.05);
  EXPECT_NEAR(beehive->Declination * kRadiansToDegrees, 19.8, 0.3);
}

}  // namespace
}  // namespace bronquel
