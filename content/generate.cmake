# Generated content: the sounds are synthesised by tools/soundgen at build time, so nothing is
# downloaded. content/sounds/manifest.txt names every clip; the build declares each file as an
# output so the generator runs again only when the tool (or the manifest) changes.

set(QM_GENERATED_CONTENT_DIR ${CMAKE_BINARY_DIR}/content CACHE INTERNAL "Folder of content generated at build time")

# Targets that load generated content link this to get QM_GENERATED_CONTENT_DIR as a definition.
add_library(qm_generated_content INTERFACE)
target_compile_definitions(qm_generated_content INTERFACE QM_GENERATED_CONTENT_DIR="${QM_GENERATED_CONTENT_DIR}")

if(NOT TARGET soundgen)
  message(WARNING "tools/soundgen is missing: no sounds will be generated")
  return()
endif()
set(qm_sound_dir ${QM_GENERATED_CONTENT_DIR}/sounds)
set(qm_sound_manifest ${CMAKE_CURRENT_SOURCE_DIR}/sounds/manifest.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qm_sound_manifest})

file(STRINGS ${qm_sound_manifest} qm_sound_lines REGEX "^[^#]")
set(qm_sound_outputs ${qm_sound_dir}/manifest.txt)
foreach(line ${qm_sound_lines})
  string(REPLACE "\t" ";" fields "${line}")
  list(GET fields 1 file)
  list(APPEND qm_sound_outputs ${qm_sound_dir}/${file})
endforeach()

add_custom_command(
  OUTPUT ${qm_sound_outputs}
  COMMAND soundgen ${qm_sound_dir}
  DEPENDS soundgen ${qm_sound_manifest}
  COMMENT "Synthesising game sounds into ${qm_sound_dir}"
  VERBATIM)
add_custom_target(qm_content_sounds ALL DEPENDS ${qm_sound_outputs})
add_dependencies(qm_generated_content qm_content_sounds)
