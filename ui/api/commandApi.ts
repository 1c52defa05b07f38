import { assessmentCommands } from './commands/assessmentCommands';
import { dataCommands } from './commands/dataCommands';
import { demoCommands } from './commands/demoCommands';
import { evidenceCommands } from './commands/evidenceCommands';
import { feedbackCommands } from './commands/feedbackCommands';
import { libraryCommands } from './commands/libraryCommands';
import { packageCommands } from './commands/packageCommands';

// The front end's only way into the core: one method per command, nothing added to a call.
export const commandApi = {
  ...dataCommands,
  ...libraryCommands,
  ...assessmentCommands,
  ...evidenceCommands,
  ...packageCommands,
  ...feedbackCommands,
  ...demoCommands,
};

export type CommandApi = typeof commandApi;
