# --version names the CMake project's version and, built from a git checkout, the revision.
set(BW_REVISION_HEADER ${PROJECT_BINARY_DIR}/generated/BuildRevision.h)
add_custom_target(brindlewick-revision
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUT=${BW_REVISION_HEADER}
          -P ${PROJECT_SOURCE_DIR}/cmake/Revision.cmake
  BYPRODUCTS ${BW_REVISION_HEADER}
  COMMENT "Git revision" VERBATIM)
add_dependencies(brindlewick brindlewick-revision)
target_include_directories(brindlewick PRIVATE ${PROJECT_BINARY_DIR}/generated)
