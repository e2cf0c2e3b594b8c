#pragma once

/// Starts file downloads that run on their own while the user goes on working.
class BackgroundFileDownloader
{
public:
    /// Whether the platform runs downloads that outlive the application: never here.
    static bool isSupported() { return false; }
};
