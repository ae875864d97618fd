"""The browser tests' checks: each failed one is printed and counted, and the test goes on,
so that one run reports every fault it meets."""

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)
    return condition


def verdict(what):
    """Prints the summary line and returns the exit status."""
    print("%s: %s" % (what, "all checks passed" if not failures
                      else "%d checks failed" % len(failures)))
    return 1 if failures else 0
