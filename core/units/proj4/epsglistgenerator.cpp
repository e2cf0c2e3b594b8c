// Build tool: writes the EPSG list resource from PROJ's own database.
//
// Output format, one entry per pair of lines after one metadata line:
//   <metadata> ...
//   # <name>
//   <<code>> <PROJ definition> <>
// Each CRS is exported bound to WGS 84, so that its datum shift survives in the
// definition as "+towgs84=": PROJ's own binding where it knows a single shift,
// otherwise the best transformation of PROJ's database that has a Helmert form (see
// bestHelmertShift): a Helmert shift itself, a Molodensky-Badekas shift rewritten about
// the earth's centre (the same shift), or a geographic offset as the translation it makes
// at the centre of the CRS's area. CRSs that have no PROJ string form, and CRSs on another
// ellipsoid than that of WGS 84 or GRS 1980 for which no such shift is known, are left
// out: offered unshifted, their coordinates would be hundreds of metres off.
// Usage: epsglistgenerator <output file>

#include <proj.h>
#include <proj_experimental.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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

// A datum shift in the form of "+towgs84=": translations (m), rotations (arc-seconds,
// position vector convention) and scale difference (ppm).
struct Shift {
    double values[7] = {0, 0, 0, 0, 0, 0, 0};
};

constexpr double ARC_SECONDS_PER_RADIAN = 180.0 * 3600.0 / M_PI;

// The value of the operation's parameter of that EPSG code in SI units (m, rad, unity);
// false when it has none.
bool parameter(PJ_CONTEXT *ctx, PJ *operation, const char *code, double *value)
{
    const int count = proj_coordoperation_get_param_count(ctx, operation);
    for (int i = 0; i < count; ++i) {
        const char *paramCode = nullptr;
        double paramValue = 0;
        double factor = 0;
        if (proj_coordoperation_get_param(ctx, operation, i, nullptr, nullptr, &paramCode, &paramValue, nullptr,
                                          &factor, nullptr, nullptr, nullptr, nullptr)
            && paramCode && std::strcmp(paramCode, code) == 0) {
            *value = paramValue * (factor > 0 ? factor : 1.0);
            return true;
        }
    }
    return false;
}

bool isMethod(const char *code, std::initializer_list<const char *> codes)
{
    for (const char *candidate : codes) {
        if (code && std::strcmp(code, candidate) == 0)
            return true;
    }
    return false;
}

// A point on the ellipsoid of semi-major axis a and eccentricity squared e2, earth-centred.
void geocentric(double a, double e2, double latitude, double longitude, double xyz[3])
{
    const double n = a / std::sqrt(1.0 - e2 * std::sin(latitude) * std::sin(latitude));
    xyz[0] = n * std::cos(latitude) * std::cos(longitude);
    xyz[1] = n * std::cos(latitude) * std::sin(longitude);
    xyz[2] = n * (1.0 - e2) * std::sin(latitude);
}

// The semi-axes and inverse flattening of the CRS's ellipsoid; false when unknown.
bool ellipsoidOf(PJ_CONTEXT *ctx, const PJ *crs, double *a, double *b, double *inverseFlattening)
{
    PJ *ellipsoid = proj_get_ellipsoid(ctx, crs);
    int computed = 0;
    const bool known = ellipsoid && proj_ellipsoid_get_parameters(ctx, ellipsoid, a, b, &computed, inverseFlattening);
    if (ellipsoid)
        proj_destroy(ellipsoid);
    return known && *a > 0 && *b > 0;
}

// The centre of an area in radians.
void areaCentre(const Area &area, double *latitude, double *longitude)
{
    double east = area.east;
    if (area.west > east)
        east += 360.0;
    double centre = (area.west + east) / 2.0;
    if (centre > 180.0)
        centre -= 360.0;
    *latitude = (area.south + area.north) / 2.0 * M_PI / 180.0;
    *longitude = centre * M_PI / 180.0;
}

// The Helmert form of the operation from the CRS's datum to WGS 84; false when it has none.
// A Molodensky-Badekas shift, X' = T + (1 + s) R (X - P) + P, is the Helmert shift
// T' = T + P - (1 + s) R P (exactly, with the same small-angle R); a geographic offset is
// the translation between the points it relates at the centre of the CRS's area.
bool helmertShift(PJ_CONTEXT *ctx, PJ *operation, const PJ *crs, const Area &crsArea, Shift *shift)
{
    if (proj_coordoperation_get_towgs84_values(ctx, operation, shift->values, 7, 0))
        return true;
    // An inverted operation keeps the parameters of its forward one: not rewritten here.
    const char *name = proj_get_name(operation);
    if (name && std::strncmp(name, "Inverse of", 10) == 0)
        return false;
    const char *methodCode = nullptr;
    if (!proj_coordoperation_get_method_info(ctx, operation, nullptr, nullptr, &methodCode))
        return false;

    const bool coordinateFrame = isMethod(methodCode, {"1034", "1039", "9636"});
    if (coordinateFrame || isMethod(methodCode, {"1061", "1062", "1063"})) {
        double t[3], r[3], s = 0, p[3];
        if (!parameter(ctx, operation, "8605", &t[0]) || !parameter(ctx, operation, "8606", &t[1])
            || !parameter(ctx, operation, "8607", &t[2]) || !parameter(ctx, operation, "8608", &r[0])
            || !parameter(ctx, operation, "8609", &r[1]) || !parameter(ctx, operation, "8610", &r[2])
            || !parameter(ctx, operation, "8611", &s) || !parameter(ctx, operation, "8617", &p[0])
            || !parameter(ctx, operation, "8618", &p[1]) || !parameter(ctx, operation, "8667", &p[2]))
            return false;
        if (coordinateFrame) {
            for (double &angle : r)
                angle = -angle;
        }
        const double rp[3] = {p[0] - r[2] * p[1] + r[1] * p[2], r[2] * p[0] + p[1] - r[0] * p[2],
                              -r[1] * p[0] + r[0] * p[1] + p[2]};
        for (int i = 0; i < 3; ++i) {
            shift->values[i] = t[i] + p[i] - (1.0 + s) * rp[i];
            shift->values[3 + i] = r[i] * ARC_SECONDS_PER_RADIAN;
        }
        shift->values[6] = s * 1e6;
        return true;
    }

    if (isMethod(methodCode, {"9618", "9619", "9660"})) {
        double latitudeOffset = 0, longitudeOffset = 0;
        if (!parameter(ctx, operation, "8601", &latitudeOffset) || !parameter(ctx, operation, "8602", &longitudeOffset))
            return false;
        double a = 0, b = 0, inverseFlattening = 0;
        if (!ellipsoidOf(ctx, crs, &a, &b, &inverseFlattening))
            return false;
        double latitude = 0, longitude = 0;
        areaCentre(crsArea, &latitude, &longitude);
        double from[3], to[3];
        geocentric(a, 1.0 - (b * b) / (a * a), latitude, longitude, from);
        const double wgs84F = 1.0 / 298.257223563;
        geocentric(6378137.0, wgs84F * (2.0 - wgs84F), latitude + latitudeOffset, longitude + longitudeOffset, to);
        for (int i = 0; i < 3; ++i)
            shift->values[i] = to[i] - from[i];
        return true;
    }
    return false;
}

// The shift to WGS 84 of the CRS's datum that suits the whole CRS best; false when PROJ's
// database holds none in a Helmert form (see helmertShift): among the transformations whose
// area meets the CRS's, those that cover it, or when none does the one that covers most of
// it; of these the most accurate (an unknown accuracy counts last), and at equal accuracy
// the first in PROJ's order. When that is a Helmert transformation itself, helmert gets it
// (the caller destroys it).
bool bestHelmertShift(PJ_CONTEXT *ctx, const PJ *crs, const PJ *wgs84, Shift *result, PJ **helmert)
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
        Shift shift;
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
        Shift shift;
        if (helmertShift(ctx, operation, geodetic, crsArea, &shift)) {
            const double share = coveredShare(crsArea, areaOf(ctx, operation));
            if (share > 0)
                candidates.push_back({i, shift, share, proj_coordoperation_get_accuracy(ctx, operation)});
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
    if (best) {
        *result = best->shift;
        PJ *operation = proj_list_get(ctx, operations, best->index);
        double values[7];
        if (operation && proj_coordoperation_get_towgs84_values(ctx, operation, values, 7, 0))
            *helmert = operation;
        else if (operation)
            proj_destroy(operation);
    }

    if (operations)
        proj_list_destroy(operations);
    if (factory)
        proj_operation_factory_context_destroy(factory);
    if (geodetic)
        proj_destroy(geodetic);
    return best != nullptr;
}

// Whether the CRS's ellipsoid is that of WGS 84 or GRS 1980: the datums on them (WGS 84,
// ETRS89, NAD83, GDA94 and the other realisations of the international frame) lie within a
// metre or two of WGS 84, so that they are kept without a shift when none is known. Datums on
// other ellipsoids are hundreds of metres off without one.
bool isWgs84LikeEllipsoid(PJ_CONTEXT *ctx, const PJ *crs)
{
    double a = 0, b = 0, inverseFlattening = 0;
    return ellipsoidOf(ctx, crs, &a, &b, &inverseFlattening) && std::fabs(a - 6378137.0) < 0.001
           && std::fabs(inverseFlattening - 298.257) < 0.001;
}

// The CRS bound to WGS 84 as a one-line PROJ definition; empty when it has no PROJ form or
// its datum needs a shift that is not known.
std::string boundDefinition(PJ_CONTEXT *ctx, PJ *crs)
{
    PJ *bound = proj_crs_create_bound_crs_to_WGS84(ctx, crs, nullptr);
    const char *text = proj_as_proj_string(ctx, bound ? bound : crs, PJ_PROJ_4, nullptr);
    std::string definition = text ? text : "";
    if (bound)
        proj_destroy(bound);
    // "+datum=" names a datum whose shift PROJ knows by name.
    if (definition.empty() || definition.find("+towgs84=") != std::string::npos
        || definition.find("+datum=") != std::string::npos)
        return definition;

    PJ *wgs84 = proj_create_from_database(ctx, "EPSG", "4326", PJ_CATEGORY_CRS, 0, nullptr);
    Shift shift;
    PJ *helmert = nullptr;
    const bool shifted = wgs84 && bestHelmertShift(ctx, crs, wgs84, &shift, &helmert);
    // A Helmert transformation is bound as PROJ writes it.
    PJ *boundToHelmert = helmert ? proj_crs_create_bound_crs(ctx, crs, wgs84, helmert) : nullptr;
    const char *helmertText = boundToHelmert ? proj_as_proj_string(ctx, boundToHelmert, PJ_PROJ_4, nullptr) : nullptr;
    const std::string helmertDefinition = helmertText ? helmertText : "";
    if (boundToHelmert)
        proj_destroy(boundToHelmert);
    if (helmert)
        proj_destroy(helmert);
    if (wgs84)
        proj_destroy(wgs84);
    if (!shifted)
        return isWgs84LikeEllipsoid(ctx, crs) ? definition : std::string();
    if (!helmertDefinition.empty())
        return helmertDefinition;
    char values[256];
    std::snprintf(values, sizeof values, " +towgs84=%.4f,%.4f,%.4f,%.6f,%.6f,%.6f,%.6f", shift.values[0],
                  shift.values[1], shift.values[2], shift.values[3], shift.values[4], shift.values[5], shift.values[6]);
    return stripTypeCrs(definition) + values;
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
