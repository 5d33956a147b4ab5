# The Debian package's maintainer, TAKORIN_PACKAGE_MAINTAINER ("Name <address>"). The
# project has no address of its own, so the package names whoever builds it, found as
# Debian's own tools find them: TAKORIN_DEB_MAINTAINER when given; else DEBFULLNAME and
# DEBEMAIL (or NAME and EMAIL; DEBEMAIL may hold "Name <address>" itself); else git's
# user.name and user.email; else the login name at this host.
set(name "$ENV{DEBFULLNAME}")
if(name STREQUAL "")
  set(name "$ENV{NAME}")
endif()
set(mail "$ENV{DEBEMAIL}")
if(mail STREQUAL "")
  set(mail "$ENV{EMAIL}")
endif()
if(mail MATCHES "^(.*[^ ]) *<([^>]+)>$")
  if(name STREQUAL "")
    set(name "${CMAKE_MATCH_1}")
  endif()
  set(mail "${CMAKE_MATCH_2}")
endif()
find_package(Git QUIET)
if(GIT_EXECUTABLE AND name STREQUAL "")
  execute_process(COMMAND ${GIT_EXECUTABLE} config --get user.name
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE name
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(GIT_EXECUTABLE AND mail STREQUAL "")
  execute_process(COMMAND ${GIT_EXECUTABLE} config --get user.email
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE mail
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
set(TAKORIN_MAINTAINER_FOUND ON)
if(mail STREQUAL "" AND NOT TAKORIN_DEB_MAINTAINER)
  set(TAKORIN_MAINTAINER_FOUND OFF)
endif()
if(name STREQUAL "" OR mail STREQUAL "")
  execute_process(COMMAND id -un OUTPUT_VARIABLE login OUTPUT_STRIP_TRAILING_WHITESPACE)
  cmake_host_system_information(RESULT host QUERY FQDN)
  if(name STREQUAL "")
    set(name "${login}")
  endif()
  if(mail STREQUAL "")
    set(mail "${login}@${host}")
  endif()
endif()

if(TAKORIN_DEB_MAINTAINER)
  set(TAKORIN_PACKAGE_MAINTAINER "${TAKORIN_DEB_MAINTAINER}")
else()
  set(TAKORIN_PACKAGE_MAINTAINER "${name} <${mail}>")
endif()
message(STATUS "Maintainer of the Debian package: ${TAKORIN_PACKAGE_MAINTAINER}")
if(NOT TAKORIN_MAINTAINER_FOUND)
  message(WARNING "No mail address was found for the Debian package's Maintainer and its "
          "changelog, so they say ${TAKORIN_PACKAGE_MAINTAINER}, which is no address to write "
          "to (lintian calls it bogus-mail-host). Set DEBFULLNAME and DEBEMAIL, or git's "
          "user.name and user.email, or -DTAKORIN_DEB_MAINTAINER=\"Name <address>\", and "
          "configure again.")
endif()
