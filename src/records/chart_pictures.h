#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/context.h"
#include "platform/surface.h"

namespace lec {

// The names of the chart pictures: "LE" + engine number + "-" + a number of
// at least four digits + ".bmp" («LE3-0012.bmp», «LE1-10000.bmp»). One count
// runs across the six engines in each folder.
namespace chart_pictures {

inline constexpr const char* kAutoSaveFolder = "Img";
inline constexpr const char* kScreenShotFolder = "Screen";
// The picture an engine leaves on entering phase 6 carries this number and
// replaces its predecessor.
inline constexpr long long kPhase6Number = 0;

// The largest number read back as ours (fifteen digits). Past it numbering
// finds no larger number and moves on from a taken name, never replacing.
inline constexpr long long kLargestNumber = 999'999'999'999'999;

// The number a picture's name carries: the digits from its fifth character
// up to the first other one, 0 when there are none. nullopt for a name that
// is not a .bmp file (of any letter case) or whose digits run too long to be
// a number of ours.
std::optional<long long> numberOf(std::string_view fileName);
// The largest number the .bmp files among `names` carry; 0 when none does.
long long largestNumber(const std::vector<std::string>& names);
// The file name of LE index `le`'s picture number `number`.
std::string pictureName(int le, long long number);

}  // namespace chart_pictures

// Saves the chart surfaces as 24-bit BMP files in the folders Img and Screen
// of the application folder. A numbered picture takes the number after the
// largest of its folder and never replaces a file; the phase-6 picture
// replaces the engine's last one. Each file appears whole or not at all. A
// folder that has gone is made again; a picture that still cannot be written
// is recorded in the activity log, once per folder and run, and the charts go
// on without it.
class ChartPictures {
public:
    explicit ChartPictures(Context& context);

    // The next numbered picture of LE index `le` in `folder` (a name of the
    // application folder). The file's name, or nullopt when none was written.
    std::optional<std::string> saveNumbered(int le, const Surface& surface, const char* folder);
    // «LE<n>-0000.bmp» in Img.
    bool savePhase6(int le, const Surface& surface);

private:
    std::string folderPath(const char* folder) const;
    void failed(int le, const char* folder, const std::string& name);

    Context& context_;
    std::set<std::string> reported_;  // folders whose failure is recorded
};

}  // namespace lec
