// Picture names come from whatever a folder holds: any name must give a
// number or none without harm, and a name the program makes must read back
// as its own number.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "records/chart_pictures.h"

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    using namespace lec::chart_pictures;
    const auto number = numberOf(name);
    if (number) {
        check(*number >= 0);
        const long long next = largestNumber({std::string(name)}) + 1;
        check(next == *number + 1);
        // Past the largest number of ours a name is made but not read back.
        for (int le = 0; le < 6 && next <= kLargestNumber; ++le) {
            check(numberOf(pictureName(le, next)) == next);
        }
    }
    return 0;
}
