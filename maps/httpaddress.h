#pragma once

#include <QString>

/// Whether text starts with "http://" or "https://", in any case. Map sources that arrive
/// from files of others (definition files, action files, packages, download lists) are
/// taken only with such an address, so that a template cannot make the tile engine read
/// local files or resources ("file:", "qrc:", "data:"). The start of the text is judged,
/// not a parsed URL: templates hold placeholders such as "{s}" and "{z}".
bool isHttpAddress(const QString &text);
