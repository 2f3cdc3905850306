# sky_version_info(TARGET NAME DESCRIPTION): gives the DLL target a VERSIONINFO resource with the
# project's version, its file name and description.
function(sky_version_info target name description)
  set(SKY_FILE_NAME "${name}")
  set(SKY_FILE_DESCRIPTION "${description}")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}-version.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/VersionInfo.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
