#pragma once
// The UTF-8 checks live with the services, where the log's quoting uses them too.
#include "platform/services/Utf8.h"
