// Build tool: writes the EPSG list resource from PROJ's own database.
//
// Output format, one entry per pair of lines after one metadata line:
//   <metadata> ...
//   # <name>
//   <<code>> <PROJ definition> <>
// Each CRS is exported bound to WGS 84, so that its datum shift survives in the
// definition as "+towgs84=": PROJ's own binding where it knows a single shift,
// otherwise the best Helmert transformation of PROJ's database (see
// bestHelmertTransformation). CRSs that have no PROJ string form are left out.
// Usage: epsglistgenerator <output file>

#include <proj.h>
#include <proj_experimental.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Entry {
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

// A transformation whose area of use takes in at least this share of the CRS's area counts
// as covering it (the areas are boxes, so a shift for the land rarely takes in all of a box
// that reaches out to sea).
constexpr double COVERING_SHARE = 0.9;

// An area of use in degrees; west > east crosses the antimeridian.
struct Area {
    double west = -180;
    double south = -90;
    double east = 180;
    double north = 90;
};

Area areaOf(PJ_CONTEXT *ctx, const PJ *object)
{
    Area area;
    if (!proj_get_area_of_use(ctx, object, &area.west, &area.south, &area.east, &area.north, nullptr)
        || area.west < -180 || area.east > 180 || area.south < -90 || area.north > 90 || area.south > area.north)
        return Area();
    return area;
}

// The longitude span of an area as one or two intervals that do not cross the antimeridian.
std::vector<std::pair<double, double>> longitudeIntervals(const Area &area)
{
    if (area.west <= area.east)
        return {{area.west, area.east}};
    return {{area.west, 180.0}, {-180.0, area.east}};
}

// The share (0 to 1) of the CRS's area that the other area takes in, measured in degrees.
double coveredShare(const Area &crs, const Area &other)
{
    double crsWidth = 0;
    for (const auto &interval : longitudeIntervals(crs))
        crsWidth += interval.second - interval.first;
    const double crsHeight = crs.north - crs.south;
    if (crsWidth <= 0 || crsHeight <= 0)
        return 0;
    double width = 0;
    for (const auto &a : longitudeIntervals(crs)) {
        for (const auto &b : longitudeIntervals(other))
            width += std::max(0.0, std::min(a.second, b.second) - std::max(a.first, b.first));
    }
    const double height = std::max(0.0, std::min(crs.north, other.north) - std::max(crs.south, other.south));
    return (width / crsWidth) * (height / crsHeight);
}

// The transformation to WGS 84 of the CRS's datum that suits the whole CRS best, or null
// when PROJ's database holds none: among the Helmert transformations (those with a
// "+towgs84=" form) whose area meets the CRS's, those that cover it, or when none does the
// one that covers most of it; of these the most accurate (an unknown accuracy counts
// last), and at equal accuracy the first in PROJ's order. The caller destroys it.
PJ *bestHelmertTransformation(PJ_CONTEXT *ctx, const PJ *crs, const PJ *wgs84)
{
    PJ *geodetic = proj_crs_get_geodetic_crs(ctx, crs);
    PJ_OPERATION_FACTORY_CONTEXT *factory = proj_create_operation_factory_context(ctx, nullptr);
    PJ_OBJ_LIST *operations = nullptr;
    if (geodetic && factory) {
        proj_operation_factory_context_set_grid_availability_use(ctx, factory, PROJ_GRID_AVAILABILITY_IGNORED);
        proj_operation_factory_context_set_allow_use_intermediate_crs(ctx, factory, PROJ_INTERMEDIATE_CRS_USE_NEVER);
        proj_operation_factory_context_set_allow_ballpark_transformations(ctx, factory, 0);
        proj_operation_factory_context_set_spatial_criterion(ctx, factory, PROJ_SPATIAL_CRITERION_PARTIAL_INTERSECTION);
        operations = proj_create_operations(ctx, geodetic, wgs84, factory);
    }

    struct Candidate {
        int index;
        double share;
        double accuracy;
    };
    std::vector<Candidate> candidates;
    const Area crsArea = areaOf(ctx, crs);
    const int count = operations ? proj_list_get_count(operations) : 0;
    for (int i = 0; i < count; ++i) {
        PJ *operation = proj_list_get(ctx, operations, i);
        if (!operation)
            continue;
        double values[7];
        if (proj_coordoperation_get_towgs84_values(ctx, operation, values, 7, 0)) {
            const double share = coveredShare(crsArea, areaOf(ctx, operation));
            if (share > 0)
                candidates.push_back({i, share, proj_coordoperation_get_accuracy(ctx, operation)});
        }
        proj_destroy(operation);
    }

    double largestShare = 0;
    for (const Candidate &c : candidates)
        largestShare = std::max(largestShare, c.share);
    const double neededShare = std::min(COVERING_SHARE, largestShare);
    const Candidate *best = nullptr;
    for (const Candidate &c : candidates) {
        if (c.share < neededShare)
            continue;
        if (!best || (c.accuracy >= 0 && (best->accuracy < 0 || c.accuracy < best->accuracy)))
            best = &c;
    }
    PJ *result = best ? proj_list_get(ctx, operations, best->index) : nullptr;

    if (operations)
        proj_list_destroy(operations);
    if (factory)
        proj_operation_factory_context_destroy(factory);
    if (geodetic)
        proj_destroy(geodetic);
    return result;
}

// The CRS bound to WGS 84 as a one-line PROJ definition; empty when it has no PROJ form.
std::string boundDefinition(PJ_CONTEXT *ctx, PJ *crs)
{
    PJ *bound = proj_crs_create_bound_crs_to_WGS84(ctx, crs, nullptr);
    const char *text = proj_as_proj_string(ctx, bound ? bound : crs, PJ_PROJ_4, nullptr);
    std::string definition = text ? text : "";
    if (bound)
        proj_destroy(bound);
    if (definition.empty() || definition.find("+towgs84=") != std::string::npos)
        return definition;

    PJ *wgs84 = proj_create_from_database(ctx, "EPSG", "4326", PJ_CATEGORY_CRS, 0, nullptr);
    PJ *transformation = wgs84 ? bestHelmertTransformation(ctx, crs, wgs84) : nullptr;
    PJ *shifted = transformation ? proj_crs_create_bound_crs(ctx, crs, wgs84, transformation) : nullptr;
    const char *shiftedText = shifted ? proj_as_proj_string(ctx, shifted, PJ_PROJ_4, nullptr) : nullptr;
    if (shiftedText && *shiftedText)
        definition = shiftedText;
    if (shifted)
        proj_destroy(shifted);
    if (transformation)
        proj_destroy(transformation);
    if (wgs84)
        proj_destroy(wgs84);
    return definition;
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
        const std::string definition = boundDefinition(ctx, crs);
        if (!definition.empty()) {
            char *end = nullptr;
            const long code = std::strtol(info->code, &end, 10);
            if (end && *end == '\0')
                entries.push_back({code, oneLine(info->name ? info->name : ""), stripTypeCrs(oneLine(definition))});
        }
        proj_destroy(crs);
    }
    proj_crs_info_list_destroy(infos);

    // The database lists a CRS once per usage (area of use); keep one entry per code.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.code < b.code; });
    entries.erase(
        std::unique(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.code == b.code; }),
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
