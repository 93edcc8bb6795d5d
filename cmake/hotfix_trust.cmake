# Turns the two settings that decide which packages the DLL accepts into generated/hotfix_trust.h.
set(HOTFIX_PUBLIC_KEY "" CACHE FILEPATH "The producer's RSA public key (PEM); empty for a development pair")
set(HOTFIX_ORIGIN 5445565241484658 CACHE STRING "The producer's origin constant: 8 bytes in file order, as hex digits")

string(LENGTH "${HOTFIX_ORIGIN}" origin_digits)
if(NOT origin_digits EQUAL 16 OR NOT HOTFIX_ORIGIN MATCHES "^[0-9A-Fa-f]+$")
  message(FATAL_ERROR "HOTFIX_ORIGIN must be 16 hex digits, not \"${HOTFIX_ORIGIN}\".")
endif()
string(REGEX REPLACE ".." "0x\\0," HOTFIX_ORIGIN_BYTES ${HOTFIX_ORIGIN})

find_program(OPENSSL openssl REQUIRED)

if(HOTFIX_PUBLIC_KEY STREQUAL "")
  set(private_key ${CMAKE_BINARY_DIR}/development-key/private.pem)
  set(public_key ${CMAKE_BINARY_DIR}/development-key/public.pem)
  if(NOT EXISTS ${public_key} OR NOT EXISTS ${private_key})
    file(REMOVE ${public_key})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/development-key)
    execute_process(COMMAND ${OPENSSL} genrsa -out ${private_key} 2048 COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${OPENSSL} pkey -in ${private_key} -pubout -out ${public_key}.new COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME ${public_key}.new ${public_key})
  endif()
  message(STATUS "Hotfix key: none given, so the DLL trusts a development pair made in the build folder. Do not ship it.")
else()
  set(public_key ${HOTFIX_PUBLIC_KEY})
  message(STATUS "Hotfix key: ${public_key}")
endif()

# What is compiled in is OpenSSL's own rendering of the key, so nothing else in the file can reach the DLL.
execute_process(COMMAND ${OPENSSL} rsa -pubin -in ${public_key} -passin pass: -text -pubout
                RESULT_VARIABLE unreadable OUTPUT_VARIABLE key_text ERROR_QUIET)
if(unreadable OR key_text MATCHES "PSS parameter" OR NOT key_text MATCHES "Public-Key: \\(([0-9]+) bit\\)")
  message(FATAL_ERROR "HOTFIX_PUBLIC_KEY must name a PEM file with an RSA public key; \"${public_key}\" is none.")
endif()
if(CMAKE_MATCH_1 LESS 2048)
  message(WARNING "HOTFIX_PUBLIC_KEY has only ${CMAKE_MATCH_1} bits. Whoever factors it can sign packages; use 2048 or more.")
endif()
string(REGEX MATCH "-----BEGIN PUBLIC KEY-----.*" HOTFIX_PUBLIC_KEY_PEM "${key_text}")

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${public_key})
configure_file(${CMAKE_CURRENT_LIST_DIR}/../support/hotfix_trust.h.in ${CMAKE_BINARY_DIR}/generated/hotfix_trust.h @ONLY)
