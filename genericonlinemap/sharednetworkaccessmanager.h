#pragma once

class QNetworkAccessManager;

/// The one network access manager of the process, created without parent on first use and never
/// deleted. Every transfer (downloaders, background queue, tile fetcher) sends through it; it
/// belongs to the thread that asks first, which is the GUI thread.
QNetworkAccessManager *getSharedNetworkAccessManager();
/// Whether the shared manager exists already.
bool hasSharedNetworkAccessManager();
