# Targets that scripts/test builds: check-format over all code, check-code over the product's.
file(GLOB_RECURSE product_headers CONFIGURE_DEPENDS support/*.h upgrade/*.h)
file(GLOB_RECURSE product_sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} support/*.cpp upgrade/*.cpp)
file(GLOB_RECURSE other_code CONFIGURE_DEPENDS bench/*.cpp standins/*.cpp standins/*.h tests/*.cpp tests/*.h)

add_custom_target(check-format
  COMMAND clang-format --dry-run --Werror ${product_headers} ${product_sources} ${other_code}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)

set(library_headers ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
list(FILTER library_headers INCLUDE REGEX "/c\\+\\+")
list(TRANSFORM library_headers PREPEND --extra-arg=-isystem)

# A stamp for each source, so that only what has changed is read again.
foreach(source IN LISTS product_sources)
  string(MAKE_C_IDENTIFIER ${source} name)
  set(stamp ${PROJECT_BINARY_DIR}/checked/${name})
  add_custom_command(OUTPUT ${stamp}
    COMMAND clang-tidy --quiet -p ${PROJECT_BINARY_DIR} --extra-arg=--target=i686-w64-mingw32 ${library_headers} ${source}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${source} ${product_headers} .clang-tidy
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
  list(APPEND stamps ${stamp})
endforeach()
add_custom_target(check-code DEPENDS ${stamps})
