# The error-injecting platform decorator and the fault-injection and fuzz
# regression tests, included from platform/CMakeLists.txt.
target_sources(jwkeys_fakes PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../platform/fake/failing_platform.cpp)
if(JWKEYS_TESTS)
  target_sources(jwkeys_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../platform/fake/failing_platform_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../app/fault_injection_test.cpp)
endif()
