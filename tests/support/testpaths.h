#pragma once

#include <QString>

// Where the tests find their fixtures and helper programs. The compile commands of the tests
// name them relative to the source tree or the build tree (the definitions VORDANTHIS_TEST_DATA,
// VORDANTHIS_TEST_MAPS, ... of the tests' CMakeLists.txt), never by an absolute path, so that
// two checkouts in other folders compile the same commands and ccache serves one with the
// objects of the other; only the small library vd_testpaths knows where both trees lie.
namespace testpaths {

/// The absolute path of `relative` in the source tree, e.g. source(VORDANTHIS_TEST_DATA "/a.gpx").
QString source(const char *relative);

/// The absolute path of `relative` in the build tree: test maps and databases made by the build,
/// and its programs.
QString build(const char *relative);

} // namespace testpaths
