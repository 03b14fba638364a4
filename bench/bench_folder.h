#pragma once
// A folder of this benchmark program's own under the temporary folder: the current
// directory while the value lives, removed with everything in it afterwards.

#include <string>

namespace bench_support {

struct BenchFolder {
    std::string dir, previous;

    explicit BenchFolder(const std::string& prefix);
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    ~BenchFolder();
};

}  // namespace bench_support
