// A server's type and display string through the local file naming: the
// name suggested to the Save dialog holds no '/', and the path a document is
// received into while viewing stays inside the download directory.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "gopher/gopher_item.h"
#include "gopher/local_file_name.h"
#include "shell/builtin_associations.h"
#include "shell/settings.h"
#include "tests/fuzz/require.h"

namespace {

constexpr std::string_view kDownloads = "/home/user/Downloads";

bool IsOneComponent(std::string_view name) {
    return name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool InsideDownloads(std::string_view path) {
    if (!path.starts_with(kDownloads) || path.size() < kDownloads.size() + 2 ||
        path[kDownloads.size()] != '/')
        return false;
    const std::string_view name = path.substr(kDownloads.size() + 1);
    return name != "." && name != ".." && IsOneComponent(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const char type = input.ConsumeIntegral<char>();
    const SaveMode save = input.ConsumeBool() ? SaveMode::Keep : SaveMode::View;
    const bool withBuiltIns = input.ConsumeBool();
    const std::string display = input.ConsumeRandomLengthString(GopherItem::kDisplayCapacity - 1);

    Association* associations = NewAssociationHead();
    if (withBuiltIns)
        AppendBuiltInAssociations(associations);
    const LocalFilePlan plan = PlanLocalFile(type, display, save, associations);
    // The Save dialog looks the suggestion up in the download directory.
    Require(IsOneComponent(plan.suggestedName()));

    int tries = 0;
    const auto isFree = [&](const std::string& path) {
        // "." and ".." always exist; otherwise the input says what is taken.
        const std::string_view name = FileNamePart(path);
        if (name == "." || name == "..")
            return false;
        return ++tries > 20 || input.ConsumeBool();
    };
    const std::string path = FreeVariant(kDownloads, plan.baseName, plan.defaultExtension, isFree);
    Require(InsideDownloads(path));
    ReleaseAssociationList(associations);
    return 0;
}
