#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

struct FakeHttpRequest;

/// The parts of a multipart/form-data request body as the fake server received it: (header
/// lines, body) for each part, in order. Empty when the request is no such body or a part is
/// not closed by a delimiter.
QList<QPair<QByteArray, QByteArray>> formParts(const FakeHttpRequest &request);
