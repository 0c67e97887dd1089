#pragma once
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/system.h"

namespace eng {

/** A line of what the game asked of an outside service, kept for the dump and tests. */
struct ServiceCall {
    long frame = 0;
    std::string service;  // "analytics", "advert", "link", "share", ...
    std::vector<std::string> args;
};

/**
 * What an outside service may ask of the runtime: post a result for the next frame,
 * leave a record of the call, write a debug line, and the few facts of the run.
 */
class ServiceHost {
public:
    virtual ~ServiceHost() = default;
    /** Queues an asynchronous result for the start of the next frame. */
    virtual void post_async(AsyncEvent e) = 0;
    virtual void record_service(std::string service, std::vector<std::string> args) = 0;
    /** A debug line: kept for the dump and written to the debug sink. */
    virtual void debug(const std::string& line) = 0;
    virtual System system() const = 0;
    virtual long frame_count() const = 0;
    /** Folder for the game's own files. */
    virtual const std::string& data_dir() const = 0;
};

}  // namespace eng
