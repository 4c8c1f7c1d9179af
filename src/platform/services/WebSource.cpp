/*
 * Sorts a request's address into web, local file or refused, and reads the file when it is local.
 * The classifier starts from Refused and changes the kind only once an address has passed its
 * checks, so an early return there needs no more than a reason. The path it finds goes through
 * StartLocally to the reader, whose result and error become the outcome of the request.
 * FileAddress works the other way round: the escapes it writes are undone by the classifier's URL
 * parser.
 */
#include "platform/services/WebSource.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/services/LogText.h"
#include "platform/services/WebAddress.h"

namespace {

std::string LowerAscii(std::string s) {
    // std::tolower is undefined for negative values, which bytes above 0x7f are where char is
    // signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

WebSource ClassifyWebSource(const std::string& url, bool fromDownloadedData) {
    WebSource a;
    if (url.empty()) {
        a.reason = "empty address";
        return a;
    }
    // curl would read an address only up to a NUL, and a line break could start a header.
    for (char c : url) {
        // Without the cast, UTF-8 bytes could be negative and would be refused below as control
        // characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            a.reason = "control characters in the address";
            return a;
        }
    }
    if (url.front() == '/') {
        if (fromDownloadedData) {
            a.reason = "local files are not allowed for downloaded addresses";
            return a;
        }
        a.kind = WebSourceKind::File;
        a.path = url;
        return a;
    }
    size_t sep = url.find("://");
    // Position 0, as in "://host", means that the scheme is empty.
    if (sep == std::string::npos || sep == 0) {
        a.reason = "address without a scheme";
        return a;
    }
    std::string scheme = LowerAscii(url.substr(0, sep));
    bool web = scheme == "http" || scheme == "https";
    bool file = scheme == "file";
    if (!web && !file) {
        a.reason = fmt::format("scheme {} is not allowed", Quoted(scheme, 40));
        return a;
    }
    if (file && fromDownloadedData) {
        a.reason = "local files are not allowed for downloaded addresses";
        return a;
    }

    // From here on the handle, and the strings got from it, must be released on each way out.
    CURLU* h = curl_url();
    if (!h) {
        a.reason = "out of memory";
        return a;
    }
    // The scheme is judged above; the parser need not know it (the browser build's curl is
    // built for its URL parser alone and knows none).
    CURLUcode rc = curl_url_set(h, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (rc != CURLUE_OK) {
        a.reason = fmt::format("malformed address ({})", curl_url_strerror(rc));
        curl_url_cleanup(h);
        return a;
    }
    if (web) {
        char* host = nullptr;
        rc = curl_url_get(h, CURLUPART_HOST, &host, 0);
        // The host is looked at before curl_free releases it; only the flag is used afterwards.
        bool hasHost = rc == CURLUE_OK && host && *host;
        curl_free(host);
        if (!hasHost) {
            a.reason = "address without a host";
        } else {
            a.kind = WebSourceKind::Web;
        }
    } else {
        char* path = nullptr;
        rc = curl_url_get(h, CURLUPART_PATH, &path, CURLU_URLDECODE);
        if (rc == CURLUE_OK && path && *path == '/') {
            a.kind = WebSourceKind::File;
            a.path = path;
        } else {
            a.reason = "malformed file address";
        }
        curl_free(path);
    }
    curl_url_cleanup(h);
    return a;
}

WebResult ReadLocalWebFile(const std::string& path, size_t maxBytes, std::string& text,
                           std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code form reports a failure instead of throwing. Links are followed, so a link to
    // a regular file is accepted.
    fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) {
        error = fmt::format("cannot open {}: no such file", Quoted(path));
        return WebResult::ConnectionError;
    }
    // Checked before opening, since opening a named pipe could block the frame until something
    // writes to it.
    if (!fs::is_regular_file(st)) {
        error = fmt::format("cannot open {}: not a regular file", Quoted(path));
        return WebResult::ConnectionError;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("cannot open {}", Quoted(path));
        return WebResult::ConnectionError;
    }
    if (maxBytes == 0) return WebResult::Success;  // headers only: the file is there
    text.clear();
    char buf[16384];
    while (in) {
        in.read(buf, sizeof buf);
        size_t got = static_cast<size_t>(in.gcount());
        // The last read usually comes up short and ends the loop, but its bytes still count. With
        // a cap of 20000, a file of 20000 bytes arrives as 16384 + 3616 and is accepted; one more
        // byte makes it too large, and nothing is kept.
        if (text.size() + got > maxBytes) {
            text.clear();
            error = fmt::format("too large: {} is over {} bytes", Quoted(path), maxBytes);
            return WebResult::DataProcessingError;
        }
        text.append(buf, got);
    }
    // Reaching the end sets failbit as well as eofbit, so only badbit tells a read error from a
    // normal end.
    if (in.bad()) {
        text.clear();
        error = fmt::format("cannot read {}", Quoted(path));
        return WebResult::ConnectionError;
    }
    return WebResult::Success;
}

const char* ToString(WebResult result) {
    switch (result) {
        case WebResult::InProgress:
            return "InProgress";
        case WebResult::Success:
            return "Success";
        case WebResult::ConnectionError:
            return "ConnectionError";
        case WebResult::ProtocolError:
            return "ProtocolError";
        case WebResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "?";
}

std::string FileAddress(const std::string& absolutePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "file://";
    for (char c : absolutePath) {
        unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}
