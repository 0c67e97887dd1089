#pragma once
#include "support/temp_folder.h"

namespace svc_test {

using TempDir = test::TempFolder;
using test::exists;
using test::slurp;
using test::spit;

}  // namespace svc_test
