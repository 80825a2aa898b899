# The test build runs under AddressSanitizer and UndefinedBehaviorSanitizer and stops at the first
# report, so a fault cannot scroll past in a long test log. Float division by zero is left out on
# purpose: it is well defined for IEEE floats and yields the infinities some formulas rely on.
if(GRITBOX_SANITIZE)
  set(GRITBOX_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${GRITBOX_SANITIZER_FLAGS})
  add_link_options(${GRITBOX_SANITIZER_FLAGS})
endif()

# ThreadSanitizer cannot share a program with AddressSanitizer, so it has a build of its own, which runs
# the tests of the windows that hear from the request broker's worker.
if(GRITBOX_TSAN)
  if(GRITBOX_SANITIZE)
    message(FATAL_ERROR "GRITBOX_TSAN and GRITBOX_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(GRITBOX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "GRITBOX_FUZZ needs clang (configure with CXX=clang++)")
  endif()
  # Coverage instrumentation for everything, so the fuzzers see into the libraries they drive.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
