#!/bin/sh
# Stands in for a test whose outside tools were missing when the build was configured: skips
# it with the message (exit code 77, which the test's SKIP_RETURN_CODE makes CTest report as
# skipped) on a developer's machine, and fails it in CI (the environment variable CI set to
# anything but "", "0" or "false"), as support/requiredtool.h does for the C++ tests.
#   missing-tool.sh "what is missing"
ci=$(printf '%s' "${CI:-}" | tr '[:upper:]' '[:lower:]')
if [ -n "$ci" ] && [ "$ci" != 0 ] && [ "$ci" != false ]; then
    echo "FAIL: $1 is missing: CI must install it (scripts/install-deps.sh)" >&2
    exit 1
fi
echo "SKIP: $1 is missing: skipped (scripts/install-deps.sh installs it)"
exit 77
