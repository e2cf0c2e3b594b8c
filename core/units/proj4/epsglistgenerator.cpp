// Build tool: writes the EPSG list resource from PROJ's own database.
//
// Output format, one entry per pair of lines after one metadata line:
//   <metadata> ...
//   # <name>
//   <<code>> <PROJ definition> <>
// Each CRS is exported bound to WGS 84 where PROJ knows a single datum shift,
// so its "+towgs84=" survives in the definition. CRSs that have no PROJ string
// form are left out. Usage: epsglistgenerator <output file>

#include <proj.h>
#include <proj_experimental.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Entry
{
    long code;
    std::string name;
    std::string definition;
};

std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

std::string stripTypeCrs(std::string definition)
{
    const std::string suffix = " +type=crs";
    const auto pos = definition.find(suffix);
    if (pos != std::string::npos)
        definition.erase(pos, suffix.size());
    return definition;
}

bool wantedType(PJ_TYPE type)
{
    return type == PJ_TYPE_GEOGRAPHIC_2D_CRS || type == PJ_TYPE_PROJECTED_CRS;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <output file>\n";
        return 2;
    }

    PJ_CONTEXT *ctx = proj_context_create();
    proj_log_level(ctx, PJ_LOG_NONE);

    int count = 0;
    PROJ_CRS_INFO **infos = proj_get_crs_info_list_from_database(ctx, "EPSG", nullptr, &count);
    if (!infos) {
        std::cerr << "epsglistgenerator: cannot read the CRS list from PROJ's database\n";
        proj_context_destroy(ctx);
        return 1;
    }

    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) {
        const PROJ_CRS_INFO *info = infos[i];
        if (info->deprecated || !wantedType(info->type))
            continue;

        PJ *crs = proj_create_from_database(ctx, "EPSG", info->code, PJ_CATEGORY_CRS, 0, nullptr);
        if (!crs)
            continue;
        PJ *bound = proj_crs_create_bound_crs_to_WGS84(ctx, crs, nullptr);
        const char *text = proj_as_proj_string(ctx, bound ? bound : crs, PJ_PROJ_4, nullptr);
        if (text && *text) {
            char *end = nullptr;
            const long code = std::strtol(info->code, &end, 10);
            if (end && *end == '\0')
                entries.push_back({code, oneLine(info->name ? info->name : ""), stripTypeCrs(oneLine(text))});
        }
        if (bound)
            proj_destroy(bound);
        proj_destroy(crs);
    }
    proj_crs_info_list_destroy(infos);

    // The database lists a CRS once per usage (area of use); keep one entry per code.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return a.code < b.code; });
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const Entry &a, const Entry &b) { return a.code == b.code; }),
                  entries.end());

    const PJ_INFO projInfo = proj_info();
    const char *epsgVersion = proj_context_get_database_metadata(ctx, "EPSG.VERSION");
    const std::string epsg = epsgVersion ? epsgVersion : "unknown";

    const std::string tmpName = std::string(argv[1]) + ".tmp";
    {
        std::ofstream out(tmpName, std::ios::binary | std::ios::trunc);
        out << "<metadata> +proj_version=" << projInfo.release << " +epsg_version=" << epsg
            << " +entries=" << entries.size() << "\n";
        for (const Entry &e : entries) {
            out << "# " << e.name << "\n";
            out << "<" << e.code << "> " << e.definition << " <>\n";
        }
        out.flush();
        if (!out) {
            std::cerr << "epsglistgenerator: cannot write " << tmpName << "\n";
            proj_context_destroy(ctx);
            return 1;
        }
    }
    proj_context_destroy(ctx);

    if (std::rename(tmpName.c_str(), argv[1]) != 0) {
        std::cerr << "epsglistgenerator: cannot rename " << tmpName << " to " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
