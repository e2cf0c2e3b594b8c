#pragma once

class QNetworkAccessManager;
class QNetworkReply;

/// The one network access manager of the process, created without parent on first use and never
/// deleted. Every transfer (downloaders, background queue, tile fetcher) sends through it; it
/// belongs to the thread that asks first, which is the GUI thread.
///
/// Every request it sends asks for "Accept-Encoding: identity", whatever the caller set, so that
/// answers arrive as they are counted: Qt inflates gzip and deflate bodies only when it offered
/// them itself, and a small compressed body could inflate to gigabytes before any byte limit of
/// ours sees it. An answer that arrives encoded all the same is refused by its reader
/// (hasContentEncoding()).
QNetworkAccessManager *getSharedNetworkAccessManager();
/// Whether the shared manager exists already.
bool hasSharedNetworkAccessManager();
/// Whether the answer carries a content encoding other than "identity": its body is not the
/// resource itself but a compressed form that nothing here inflates.
bool hasContentEncoding(const QNetworkReply *reply);
