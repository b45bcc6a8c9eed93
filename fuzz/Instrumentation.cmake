# libFuzzer needs clang. Every target compiled after this point gets the
# fuzzer's coverage hooks and AddressSanitizer + UndefinedBehaviorSanitizer;
# the harnesses themselves add libFuzzer's main (fuzz/CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "LARKSPAN_BUILD_FUZZERS needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
endif()

# A UBSan finding must stop the run, or libFuzzer would not report it.
set(LARKSPAN_FUZZ_SANITIZERS
    -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
add_compile_options(${LARKSPAN_FUZZ_SANITIZERS})
add_link_options(-fsanitize=address,undefined)
