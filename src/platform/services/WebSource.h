#pragma once
#include <cstddef>
#include <string>

#include "platform/services/WebRequest.h"

// What every transport of web requests decides alike before anything goes out: whether an
// address is a web address, a local file or refused (and why), and how a local file is read.
// The desktop's curl transfers and the browser's fetch both start here.

enum class WebSourceKind { Web, File, Refused };

struct WebSource {
    WebSourceKind kind = WebSourceKind::Refused;
    std::string path;    // local path for File
    std::string reason;  // why it was refused
};

WebSource ClassifyWebSource(const std::string& url, bool fromDownloadedData);

// Reads a whole local file, at most maxBytes of it; with maxBytes 0 only checks it can be read.
WebResult ReadLocalWebFile(const std::string& path, size_t maxBytes, std::string& text,
                           std::string& error);
